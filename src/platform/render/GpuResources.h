#pragma once
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>

// GPU copies of meshes and named procedural textures, uploaded on first use
// and refreshed when a mesh's version changes. A mesh's copy is freed once
// the mesh itself is gone (swept each frame).
class GpuResources {
public:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        size_t bytes = 0; // vertex and index buffers, as uploaded
        uint64_t version = 0;
        std::weak_ptr<Mesh> owner;
    };
    GpuResources();
    GpuResources(const GpuResources&) = delete;
    ~GpuResources();

    // Binds the mesh's vertex array (uploading if needed); null mesh: null.
    const GpuMesh* Bind(const MeshPtr& mesh);
    // A texture by procedural name; white for empty or unknown names.
    unsigned Texture(const std::string& name);
    unsigned WhiteTexture();
    // A material's texture and emission mask, resolved by name once and kept
    // on the material (its names are compared, not looked up, on each draw).
    unsigned TextureOf(const Material& m);
    unsigned EmissionTextureOf(const Material& m);
    // Textures made so far: making one binds it to the active unit.
    size_t textureCount() const { return textures_.size(); }
    void Sweep();
    // The instance matrix attribute locations used by every mesh shader.
    static constexpr int kInstanceAttrib = 4;

private:
    void Upload(GpuMesh& g, const Mesh& m);
    // Nodes from a pool made ready up front: a mesh first seen in a drawn
    // frame (a car coming into view) costs no heap allocation for its entry.
    std::pmr::unsynchronized_pool_resource meshNodes_;
    std::pmr::unordered_map<const Mesh*, GpuMesh> meshes_{&meshNodes_};
    const Material::TextureHandles& Handles(const Material& m);
    std::unordered_map<std::string, unsigned> textures_;
    unsigned white_ = 0;
    size_t textureBytes_ = 0;
    unsigned MakeTexture(int w, int h, const uint8_t* rgba);
    void Free(GpuMesh& g);
    uint32_t id_ = ++lastId_; // tells the handles this cache made from another's
    static inline uint32_t lastId_ = 0;
};
