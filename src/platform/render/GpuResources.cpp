/*
 * Keeps GL copies of meshes and named textures and hands out their ids for drawing. Bind finds a
 * mesh's entry by address, uploads when the entry is new, stale or at another version, and leaves
 * its vertex array bound; Sweep frees entries whose mesh has gone. Texture makes an image once per
 * name, and Handles remembers both lookups on the material itself. Bytes reported to GpuUploads
 * are also recorded here, so that freeing takes off the same amount. The GL context must be
 * current for all GL work, the destructor's included.
 */
#include "platform/render/GpuResources.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuUploads.h"
#include "platform/render/ProceduralTexture.h"

namespace {
// Interleaved vertex: position, normal, uv, colour.
struct Vertex {
    float p[3], n[3], uv[2];
    uint8_t c[4];
};

uint8_t Byte(float v) {
    // The added half rounds to nearest: 0.5 gives 128, and 1 gives 255.5, which is cut to 255 and
    // so cannot wrap.
    return uint8_t(Mathf::Clamp01(v) * 255.f + 0.5f);
}

} // namespace

unsigned GpuResources::MakeTexture(int w, int h, const uint8_t* rgba) {
    // A 256 x 256 image counts 256 * 256 * 16 / 3 = 349525 bytes. Textures live until the
    // destructor, which takes the sum off in one go.
    textureBytes_ += GpuUploads::MippedRgba(w, h);
    GpuUploads::Add(GpuUploads::MippedRgba(w, h));
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the mip chain, so without the mipmaps generated above the texture would be
    // incomplete and not sample as intended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

GpuResources::GpuResources() {
    constexpr uintptr_t kMeshes = 2048;
    meshes_.reserve(kMeshes);
    // The numbers serve as made-up keys and are never dereferenced. Clearing the map hands their
    // nodes back to the pool, which keeps them for real meshes.
    for (uintptr_t i = 1; i <= kMeshes; ++i) meshes_[reinterpret_cast<const Mesh*>(i)];
    meshes_.clear();
}

GpuResources::~GpuResources() {
    for (auto& [k, g] : meshes_) Free(g);
    // A name that fell back to white is stored as 0, which glDeleteTextures ignores, so the white
    // texture is deleted once, below.
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
    GpuUploads::Remove(textureBytes_);
}

// The ids are left in `g`, so the caller must drop the entry afterwards, as Sweep and the
// destructor do.
void GpuResources::Free(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    GpuUploads::Remove(g.bytes);
    g.bytes = 0;
}

void GpuResources::Upload(GpuMesh& g, const Mesh& m) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Bound first because the vertex array records the index buffer and the attribute pointers set
    // below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Interleaved straight into the buffer: no copy of the mesh on our heap.
    // A buffer the driver could not map, or lost while it was written, is
    // written again at the next bind.
    const size_t count = m.vertices.size();
    const auto bytes = GLsizeiptr(count * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
    // The old size has to come off before g.bytes is overwritten. A vertex takes 36 bytes, so a
    // quad of 4 vertices and 6 indices counts 4 * 36 + 6 * 4 = 168.
    GpuUploads::Remove(g.bytes);
    g.bytes = size_t(bytes) + m.indices.size() * sizeof(uint32_t);
    GpuUploads::Add(g.bytes);
    bool written = count == 0;
    // Mapping a range of length zero is a GL error, so a mesh without vertices counts as written.
    if (count) {
        auto* v = static_cast<Vertex*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (size_t i = 0; v && i < count; ++i) {
            // Normals, uvs and colours may be shorter than the positions; the missing ones become
            // up, zero and white.
            Vector3 p = m.vertices[i], n = i < m.normals.size() ? m.normals[i] : Vec3::up;
            Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
            Color c = i < m.colors.size() ? m.colors[i] : Color::White();
            v[i] = {{p.x, p.y, p.z},
                    {n.x, n.y, n.z},
                    {uv.x, uv.y},
                    {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
        }
        written = v && glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    auto attrib = [](int loc, int n, GLenum type, bool norm, size_t off) {
        glEnableVertexAttribArray(GLuint(loc));
        glVertexAttribPointer(GLuint(loc), n, type, norm ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(off));
    };
    attrib(0, 3, GL_FLOAT, false, offsetof(Vertex, p));
    attrib(1, 3, GL_FLOAT, false, offsetof(Vertex, n));
    attrib(2, 2, GL_FLOAT, false, offsetof(Vertex, uv));
    attrib(3, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, c));
    // A matrix attribute fills four locations, here 4 to 7, each advancing once per instance.
    // Their pointers are set for each draw by RenderExecutor::Prepare.
    for (int k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(GLuint(kInstanceAttrib + k));
        glVertexAttribDivisor(GLuint(kInstanceAttrib + k), 1);
    }
    g.indexCount = int(m.indices.size());
    // After a failed write the all-ones version stands for "no match", which makes Bind upload
    // again.
    g.version = written ? m.version : ~uint64_t(0);
}

const GpuResources::GpuMesh* GpuResources::Bind(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh can be allocated at a freed one's address, so the key alone proves nothing. A
    // fresh entry has an empty owner and counts as expired.
    bool stale = g.owner.expired() || g.owner.lock() != mesh;
    if (!g.vao || stale || g.version != mesh->version) {
        g.owner = mesh;
        Upload(g, *mesh);
    }
    glBindVertexArray(g.vao);
    // The pointer leads into the map and holds until Sweep erases the entry.
    return &g;
}

void GpuResources::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned GpuResources::WhiteTexture() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = MakeTexture(1, 1, px);
    }
    return white_;
}

unsigned GpuResources::Texture(const std::string& name) {
    if (name.empty()) return WhiteTexture();
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second ? it->second : WhiteTexture();
    ProceduralTexture t = ProceduralTexture::Make(name);
    unsigned id = 0;
    if (t.rgba.empty()) {
        Log::Warning("unknown procedural texture '" + name + "'; drawing plain colour");
        id = WhiteTexture();
    } else {
        id = MakeTexture(t.width, t.height, t.rgba.data());
    }
    // Unknown names are stored too, so each is generated and warned about once.
    textures_[name] = id == white_ ? 0 : id;
    return id;
}

const Material::TextureHandles& GpuResources::Handles(const Material& m) {
    Material::TextureHandles& h = m.gpuTextures;
    // Cache ids start at 1 while a new material's owner is 0, so its first use resolves the names
    // even when both are empty.
    if (h.owner != id_ || h.texture != m.texture || h.emissionTexture != m.emissionTexture) {
        h.owner = id_;
        h.texture = m.texture;
        h.emissionTexture = m.emissionTexture;
        h.id = Texture(m.texture);
        h.emissionId = Texture(m.emissionTexture);
    }
    return h;
}

unsigned GpuResources::TextureOf(const Material& m) {
    return Handles(m).id;
}

unsigned GpuResources::EmissionTextureOf(const Material& m) {
    return Handles(m).emissionId;
}
