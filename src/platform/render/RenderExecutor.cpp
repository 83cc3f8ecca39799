/*
 * Sends a RenderList's draws to GL as instanced calls. After Init, Upload must put a list's
 * matrices in the instance buffer before DrawDepth or DrawLit draws that list. Prepare binds each
 * mesh and points its instance attributes at the draw's own matrices. BeginCamera forgets the
 * remembered program and textures; DrawLit then picks a shader variant through Use, sets the
 * material's uniforms, textures and blending, and skips draws whose mesh or shader is unavailable.
 */
#include "platform/render/RenderExecutor.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderVariants.h"
#include <algorithm>
#include <iterator>

RenderExecutor::~RenderExecutor() {
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

void RenderExecutor::Init() {
    glGenBuffers(1, &instanceVbo_);
}

void RenderExecutor::Upload(const RenderList& list) {
    const std::vector<Matrix4>& m = list.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the whole store, so only the list uploaded last can be drawn.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.size() * sizeof(Matrix4)), m.data(), GL_STREAM_DRAW);
}

bool RenderExecutor::Prepare(const RenderDraw& d, int& indexCount) {
    const GpuResources::GpuMesh* m = gpu_.Bind(*d.mesh);
    if (!m) return false;
    // glVertexAttribPointer records the buffer bound at that moment, and an upload in Bind leaves
    // the mesh's vertex buffer there.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call takes no first instance, so the offset goes into the pointers: instance 10,
    // column 2 starts at 10 * 64 + 2 * 16 = 672 bytes.
    for (int k = 0; k < 4; ++k)
        glVertexAttribPointer(GLuint(GpuResources::kInstanceAttrib + k), 4, GL_FLOAT, GL_FALSE,
                              sizeof(Matrix4),
                              reinterpret_cast<const void*>(
                                  size_t(d.firstInstance) * sizeof(Matrix4) + size_t(k) * 16));
    // A draw with an index count of 0 means the whole mesh.
    indexCount = d.indexCount ? int(d.indexCount) : m->indexCount;
    return true;
}

namespace {
void Issue(const RenderDraw& d, int indexCount, RenderStats::Pass pass) {
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(d.firstIndex) * 4),
                            d.instanceCount);
    RenderStats::current().Count(long(indexCount / 3) * d.instanceCount, pass);
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
} // namespace

// Sets no program or uniforms, so the caller's depth program must already be in use.
void RenderExecutor::DrawDepth(const RenderList& list) {
    int count = 0;
    for (const RenderDraw& d : list.draws())
        if (Prepare(d, count)) Issue(d, count, RenderStats::Pass::Shadow);
}

void RenderExecutor::BeginCamera(unsigned world) {
    world_ = world;
    current_ = nullptr;
    prepared_.clear();
    // 0 stands for "unknown": a real texture id differs from it, so the next Bind reaches GL.
    std::fill(std::begin(bound_), std::end(bound_), 0u);
}

void RenderExecutor::Bind(int unit, unsigned texture) {
    if (bound_[unit] == texture) return;
    bound_[unit] = texture;
    // Unit 0 is taken to be active on entry and is made active again on leaving, so it needs no
    // switch itself.
    if (unit) glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    if (unit) glActiveTexture(GL_TEXTURE0);
    ++RenderStats::current().textureBinds;
}

const RenderExecutor::Program* RenderExecutor::Use(const Material& mat) {
    using namespace SceneShaders;
    const MaterialParams& p = mat.params();
    unsigned features = mat.unlit ? kUnlit : world_;
    // Glass takes precedence: a material with both glass and glossiness gets the glass feature
    // alone.
    if (!mat.unlit && p.glass > 0.f)
        features |= kGlass;
    else if (!mat.unlit && p.glossiness > 0.f)
        features |= kGloss;
    if (!mat.emissionTexture.empty()) features |= kEmissionMap;
    GlShader* s = lit_.Get(features);
    if (!s) return nullptr;
    if (current_ && current_->shader == s) return current_;
    auto known = std::find_if(programs_.begin(), programs_.end(),
                              [&](const Program& q) { return q.shader == s; });
    if (known == programs_.end()) {
        programs_.push_back({s, s->Location("uColor"), s->Location("uEmission"),
                             s->Location("uUvTransform"), s->Location("uGloss"),
                             s->Location("uSnowTake")});
        // Taken again because push_back can invalidate iterators.
        known = programs_.end() - 1;
    }
    s->Use();
    current_ = &*known;
    // The view's uniforms are set once per shader and camera, after Use, since a program must be
    // in use to receive them.
    if (std::find(prepared_.begin(), prepared_.end(), s) == prepared_.end()) {
        if (prepareView) prepareView(*s);
        prepared_.push_back(s);
    }
    return current_;
}

void RenderExecutor::DrawLit(const RenderList& list, size_t begin, size_t end) {
    const std::vector<RenderDraw>& draws = list.draws();
    for (size_t i = begin; i < end; ++i) {
        const RenderDraw& d = draws[i];
        int count = 0;
        if (!Prepare(d, count)) continue;
        const Material& mat = *d.material;
        const Program* program = Use(mat);
        if (!program) continue;
        GlShader::SetAt(program->color, mat.color);
        GlShader::SetAt(program->emission, Rgb(mat.emission));
        GlShader::SetAt(program->uvTransform, Vector4(mat.textureScale, mat.textureOffset));
        // Making a texture binds it: what the units hold is then unknown.
        const size_t made = gpu_.textureCount();
        // Both are resolved before either is bound, because making the second would displace the
        // first from unit 0.
        const unsigned texture = gpu_.TextureOf(mat), emission = gpu_.EmissionTextureOf(mat);
        if (gpu_.textureCount() != made) std::fill(std::begin(bound_), std::end(bound_), 0u);
        Bind(0, texture);
        GlShader::SetAt(program->gloss, mat.params().glossiness);
        GlShader::SetAt(program->snowTake, mat.params().snow);
        if (!mat.emissionTexture.empty()) Bind(2, emission);
        if (mat.transparent) {
            glEnable(GL_BLEND);
            // With alpha 0.5, a colour of 0.4 over 0.6 blends to 0.5, while the additive form
            // gives 0.2 + 0.6 = 0.8.
            glBlendFunc(GL_SRC_ALPHA, mat.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        Issue(d, count, RenderStats::Pass::View);
    }
    glDisable(GL_BLEND);
    // Clearing depth obeys this mask, so leaving it off after a transparent draw would stop a
    // later clear from working.
    glDepthMask(GL_TRUE);
}
