#include "platform/render/SceneRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuResources.h"
#include "platform/render/QualityProfile.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderVariants.h"
#include "platform/render/StaticBatch.h"
#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <limits>

namespace {
struct Item {
    MeshRenderer* renderer;
    Material* material;
    Matrix4 model;
    Vector3 min, max;
};

struct Group {
    const Mesh* meshKey;
    MeshPtr mesh;
    Material* material;
    int first, count;        // range in the instance buffer
    uint32_t firstIndex = 0; // range of the mesh's indices drawn,
    uint32_t indexCount = 0; // 0: all of them
    int order = 0;           // place in the list as built, for ties in a later sort
};

// A transparent item and the distance it is drawn in order of.
struct Blended {
    float distance;
    const Item* item;
    int order; // place in the list as built, for ties
};

// The sorts of a frame keep ties in their first order without the heap
// buffer std::stable_sort takes on each call: long lists sort with an
// explicit tie-break, the few lights and cameras by insertion.
template <class It, class Less> void InsertionSort(It first, It last, Less less) {
    for (It i = first; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, i + 1);
}

constexpr int kMaxLocalLights = 8;

struct LocalLight {
    Vector3 pos, color, dir;
    float range, cosHalfAngle; // -2: a point light
};

struct LightSet {
    Vector3 dir[2]{Vec3::up, Vec3::up};
    Vector3 color[2]{Vector3(0), Vector3(0)};
    int shadowLight = -1;
    std::vector<LocalLight> local; // every enabled point and spot light
    Vector3 pointPos[kMaxLocalLights], pointColor[kMaxLocalLights];
    Vector4 spot[kMaxLocalLights];
    float pointRange[kMaxLocalLights]{};
    int pointCount = 0;

    // The local lights that reach into `view` nearest `eye`, into the
    // shader's slots; a light that lights nothing seen costs nothing.
    void Choose(Vector3 eye, const Frustum& view) {
        auto reach = [&](const LocalLight& l) { return glm::length(l.pos - eye) - l.range; };
        std::sort(local.begin(), local.end(),
                  [&](const LocalLight& a, const LocalLight& b) { return reach(a) < reach(b); });
        pointCount = 0;
        for (const LocalLight& l : local) {
            if (pointCount == kMaxLocalLights) break;
            if (!view.Intersects(l.pos - Vector3(l.range), l.pos + Vector3(l.range))) continue;
            const int i = pointCount++;
            pointPos[i] = l.pos;
            pointColor[i] = l.color;
            pointRange[i] = l.range;
            spot[i] = Vector4(l.dir, l.cosHalfAngle);
        }
    }
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Colour and depth targets at one size, optionally multisampled; the colour
// is a texture when a post pass reads it.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0, texture = 0;
    int w = 0, h = 0, samples = 0;
    bool sampled = false;
    void Ensure(int width, int height, int msaa, bool asTexture) {
        if (fbo && w == width && h == height && samples == msaa && sampled == asTexture) return;
        Release();
        w = width;
        h = height;
        samples = msaa;
        sampled = asTexture;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (asTexture) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        } else {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("3D view framebuffer is incomplete");
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (texture) glDeleteTextures(1, &texture);
        fbo = color = depth = texture = 0;
    }
};

// Half the side of the square the sun's shadow map covers, metres.
constexpr float kShadowRadius = 40.f;

// The sky's colours as the lit shader mirrors them, and the weather's marks.
void SetWorldLook(GlShader& lit) {
    const Material* m = RenderSettings::skybox.get();
    Vector3 tint = m ? Rgb(m->color) : Vector3(1.f);
    float e = m ? m->GetFloat("_Exposure", 1.f) : 1.f,
          cloud = m ? m->GetFloat("_Cloudiness", 0.f) : 0.f;
    Vector3 grey(0.62f, 0.65f, 0.7f);
    lit.Set("uSkyZenith", glm::mix(Vector3(0.18f, 0.42f, 0.85f), grey * 0.9f, cloud) * tint * e);
    lit.Set("uSkyHorizon", glm::mix(Vector3(0.72f, 0.84f, 0.95f), grey * 1.1f, cloud) * tint * e);
    lit.Set("uSkyGround", Vector3(0.3f, 0.3f, 0.32f) * tint * e);
    lit.Set("uWetness", Mathf::Clamp01(RenderSettings::wetness));
    lit.Set("uSnow", Mathf::Clamp01(RenderSettings::snowCover));
    lit.Set("uExposure", RenderSettings::exposure);
}

struct ShadowMap {
    GLuint fbo = 0, tex = 0;
    int size = 0;
    void Ensure(int s) {
        if (size == s) return;
        Release();
        size = s;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared in hardware with bilinear weights: each lookup is a 2x2 filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (tex) glDeleteTextures(1, &tex);
        fbo = tex = 0;
        size = 0;
    }
};
} // namespace

struct SceneRenderer::Impl {
    GlShader depth, sky, fxaa;
    ShaderVariants lit{"lit", SceneShaders::kLitVertex, SceneShaders::kLitFragment,
                       SceneShaders::kLitFeatures, SceneShaders::kLitFeatureCount};
    GpuResources gpu;
    RenderTarget view;
    ShadowMap shadow;
    GLuint instanceVbo = 0, emptyVao = 0, shadowFallback = 0;
    std::vector<Item> items;
    std::vector<const Item*> visible, sorted;
    std::vector<Blended> blended;
    std::vector<Matrix4> instances;
    std::vector<Group> groups;
    StaticBatch* batch = nullptr; // the scene's, for this frame
    int batchSeen = 0;            // static members the last gather first saw
    std::vector<StaticBatch::Run> runs;
    std::vector<Light*> directional;
    LightSet lights;
    std::vector<Camera*> cameras;
    Material defaultMaterial;
    Matrix4 lightViewProj{1.f};
    // The lit pass of one camera: the features the world shows, the program
    // in use and those that have the camera's uniforms.
    struct LitPass {
        unsigned world = 0;
        Matrix4 viewProj{1.f};
        Vector3 eye{0.f};
        bool shadows = false;
        GlShader* current = nullptr;
        std::vector<GlShader*> prepared;
    } pass;
    unsigned preparedWorld = ~0u;

    GlShader* UseLit(const Material& mat);
    void SetViewUniforms(GlShader& s);
    void PrepareLit(unsigned world);
    void Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras);
    void BuildGroups(const std::vector<const Item*>& visible, Vector3 eye, bool shadowCasters,
                     const Frustum& view);
    void DrawGroups(bool withMaterials, size_t begin, size_t end);
    void RenderShadows(const LightSet& lights, Camera& cam, const QualityProfile& q);
    void RenderCamera(Camera& cam, LightSet& lights, int index, const QualityProfile& q);
    void DrawSky(const Matrix4& view, const Matrix4& proj, const LightSet& lights);
    void PostProcess(unsigned target, int width, int height);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
    impl_->view.Release();
    impl_->shadow.Release();
    if (impl_->instanceVbo) glDeleteBuffers(1, &impl_->instanceVbo);
    if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->shadowFallback) glDeleteTextures(1, &impl_->shadowFallback);
}

bool SceneRenderer::Init() {
    using namespace SceneShaders;
    Impl& d = *impl_;
    if (!d.lit.Get(0) || !d.depth.Build("depth", kDepthVertex, kDepthFragment) ||
        !d.sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !d.fxaa.Build("fxaa", kPostVertex, kFxaaFragment))
        return false;
    // A 1x1 depth map at the far plane: every comparison passes, no shadow.
    glGenTextures(1, &d.shadowFallback);
    glBindTexture(GL_TEXTURE_2D, d.shadowFallback);
    const GLuint far = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, &far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenBuffers(1, &d.instanceVbo);
    glGenVertexArrays(1, &d.emptyVao);
    d.defaultMaterial.color = Color(0.8f, 0.8f, 0.8f);
    return true;
}

void SceneRenderer::Impl::Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras) {
    items.clear();
    directional.clear();
    RenderRegistry& reg = *RenderRegistry::Of(&scene);
    // Each merged mesh uploaded as it is made, so its copy need not stay.
    batch = &reg.UpdateStaticBatch([this](StaticBatch::Batch& b) {
        gpu.Bind(b.mesh);
        StaticBatch::ReleaseVertexData(b);
    });
    for (MeshRenderer* r : reg.renderers()) {
        r->isVisible = false;
        if (!r->mesh || r->mesh->indices.empty() || reg.DrawsBatched(*r)) continue;
        Item it{r,
                r->material ? r->material.get() : &defaultMaterial,
                r->transform().localToWorldMatrix(),
                {},
                {}};
        TransformBounds(it.model, r->mesh->boundsMin, r->mesh->boundsMax, it.min, it.max);
        items.push_back(it);
    }
    cameras.insert(cameras.end(), reg.cameras().begin(), reg.cameras().end());
    for (Light* l : reg.lights()) {
        if (l->intensity <= 0.f) continue;
        if (l->type == Light::Type::Directional) {
            directional.push_back(l);
        } else {
            const Transform& t = l->transform();
            const bool spot = l->type == Light::Type::Spot;
            lights.local.push_back({t.position(), Rgb(l->color) * l->intensity, t.forward(),
                                    std::max(l->range, 0.01f),
                                    spot ? std::cos(glm::radians(l->spotAngle * 0.5f)) : -2.f});
        }
    }
    InsertionSort(directional.begin(), directional.end(),
                  [](Light* a, Light* b) { return a->intensity > b->intensity; });
    for (size_t i = 0; i < std::min<size_t>(2, directional.size()); ++i) {
        lights.dir[i] = -directional[i]->gameObject()->transform().forward();
        lights.color[i] = Rgb(directional[i]->color) * directional[i]->intensity;
    }
    for (size_t i = 0; i < std::min<size_t>(2, directional.size()); ++i)
        if (directional[i]->shadows) {
            lights.shadowLight = int(i);
            break;
        }
    InsertionSort(cameras.begin(), cameras.end(),
                  [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::Impl::BuildGroups(const std::vector<const Item*>& visible, Vector3 eye,
                                      bool casters, const Frustum& view) {
    sorted.clear();
    for (const Item* it : visible)
        if (!casters || (it->renderer->castShadows && !it->material->transparent))
            sorted.push_back(it);
    // Ties in the order of `items`, which `visible` points into in order.
    std::sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
        if (a->material->transparent != b->material->transparent) return !a->material->transparent;
        if (a->material != b->material) return a->material < b->material;
        if (a->renderer->mesh != b->renderer->mesh)
            return a->renderer->mesh.get() < b->renderer->mesh.get();
        return a < b;
    });
    instances.clear();
    groups.clear();
    // The static scenery's ranges, each one draw of an unmoved mesh.
    runs.clear();
    batchSeen = batch->Gather(view, casters, runs);
    if (!runs.empty()) instances.push_back(Matrix4(1.f));
    for (const StaticBatch::Run& run : runs) {
        const StaticBatch::Batch& b = batch->batches()[size_t(run.batch)];
        groups.push_back(
            {b.mesh.get(), b.mesh, b.material.get(), 0, 1, run.firstIndex, run.indexCount});
    }
    auto add = [&](const Item* it, bool merge) {
        const Mesh* key = it->renderer->mesh.get();
        if (!merge || groups.empty() || groups.back().indexCount || groups.back().meshKey != key ||
            groups.back().material != it->material)
            groups.push_back({key, it->renderer->mesh, it->material, int(instances.size()), 0});
        instances.push_back(it->model);
        ++groups.back().count;
    };
    auto firstBlended = std::find_if(sorted.begin(), sorted.end(),
                                     [](const Item* it) { return it->material->transparent; });
    for (auto i = sorted.begin(); i != firstBlended; ++i) add(*i, true);
    // Blended meshes draw far to near, additive ones (in any order) instanced
    // at the distance of their first; neighbours in that order that share mesh
    // and material draw as one instanced call, in the same order.
    blended.clear();
    for (auto i = firstBlended; i != sorted.end(); ++i) {
        const Item* it = *i;
        float dist = glm::length((it->min + it->max) * 0.5f - eye);
        const Item* prev = blended.empty() ? nullptr : blended.back().item;
        if (it->material->additive && prev && prev->material == it->material &&
            prev->renderer->mesh == it->renderer->mesh)
            dist = blended.back().distance;
        blended.push_back({dist, it, int(blended.size())});
    }
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Blended& b : blended) add(b.item, true);
    for (size_t i = 0; i < groups.size(); ++i) groups[i].order = int(i);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Matrix4)), instances.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::Impl::DrawGroups(bool withMaterials, size_t begin, size_t end) {
    for (size_t gi = begin; gi < end; ++gi) {
        const Group& g = groups[gi];
        const GpuResources::GpuMesh* m = gpu.Bind(g.mesh);
        if (!m) continue;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int k = 0; k < 4; ++k)
            glVertexAttribPointer(
                GLuint(GpuResources::kInstanceAttrib + k), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                reinterpret_cast<const void*>(size_t(g.first) * sizeof(Matrix4) + size_t(k) * 16));
        if (withMaterials) {
            const Material& mat = *g.material;
            GlShader* program = UseLit(mat);
            if (!program) continue;
            GlShader& shader = *program;
            shader.Set("uColor", mat.color);
            shader.Set("uEmission", Rgb(mat.emission));
            shader.Set("uUvTransform", Vector4(mat.textureScale, mat.textureOffset));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, gpu.Texture(mat.texture));
            shader.Set("uGloss", mat.GetFloat("_Glossiness", 0.f));
            shader.Set("uSnowTake", mat.GetFloat("_Snow", 1.f));
            if (!mat.emissionTexture.empty()) {
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, gpu.Texture(mat.emissionTexture));
                glActiveTexture(GL_TEXTURE0);
            }
            if (mat.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, mat.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        const GLsizei count = g.indexCount ? GLsizei(g.indexCount) : GLsizei(m->indexCount);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(g.firstIndex) * 4), g.count);
        RenderStats::current().Count(long(count / 3) * g.count, withMaterials
                                                                    ? RenderStats::Pass::View
                                                                    : RenderStats::Pass::Shadow);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::RenderShadows(const LightSet& lights, Camera& cam,
                                        const QualityProfile& q) {
    if (q.shadowMapSize <= 0 || lights.shadowLight < 0) return;
    shadow.Ensure(q.shadowMapSize);
    const Transform& ct = cam.gameObject()->transform();
    // Covers the nearest stretch of the view, where shadows are noticed.
    const float radius = kShadowRadius;
    Vector3 centre = ct.position() + ct.forward() * radius * 0.8f;
    Vector3 towards = lights.dir[lights.shadowLight];
    Matrix4 view = CameraMath::View(
        centre + towards * 150.f,
        Quat::LookRotation(-towards, std::abs(towards.y) > 0.99f ? Vec3::forward : Vec3::up));
    Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.f, 300.f);
    // Snap to texels so shadow edges do not crawl as the camera moves.
    Matrix4 vp = proj * view;
    Vector4 origin = vp * Vector4(0, 0, 0, 1);
    float texels = float(q.shadowMapSize) * 0.5f;
    Vector2 snapped = glm::round(Vector2(origin) * texels) / texels;
    proj[3][0] += snapped.x - origin.x;
    proj[3][1] += snapped.y - origin.y;
    lightViewProj = proj * view;

    visible.clear();
    Frustum f(lightViewProj);
    for (const Item& it : items)
        if (f.Intersects(it.min, it.max)) visible.push_back(&it);
    BuildGroups(visible, centre, true, f);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // thin props cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    depth.Use();
    depth.Set("uViewProj", lightViewProj);
    DrawGroups(false, 0, groups.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Impl::DrawSky(const Matrix4& view, const Matrix4& proj,
                                  const LightSet& lights) {
    const Material* m = RenderSettings::skybox.get();
    Matrix4 rotOnly = Matrix4(glm::mat3(view));
    sky.Use();
    sky.Set("uInvViewProj", glm::inverse(proj * rotOnly));
    sky.Set("uRotation", m ? m->GetFloat("_Rotation", 0.f) : 0.f);
    sky.Set("uExposure", m ? m->GetFloat("_Exposure", 1.f) : 1.f);
    sky.Set("uTint", m ? Rgb(m->color) : Vector3(1.f));
    sky.Set("uToneExposure", RenderSettings::exposure);
    sky.Set("uCloudiness", m ? m->GetFloat("_Cloudiness", 0.f) : 0.f);
    sky.Set("uStars", m ? m->GetFloat("_Stars", 0.f) : 0.f);
    // The sun's disc only for a light that casts shadows (the sun, not the moon).
    const bool sunUp = lights.shadowLight >= 0;
    sky.Set("uSunDir", lights.dir[sunUp ? lights.shadowLight : 0]);
    sky.Set("uSunColor", sunUp ? lights.color[lights.shadowLight] : Vector3(0.f));
    sky.Set("uMoonDir", sunUp ? Vector3(0.f) : lights.dir[0]);
    sky.Set("uFogColor", Rgb(RenderSettings::fogColor));
    sky.Set("uFogAmount",
            RenderSettings::fog ? Mathf::Clamp01(RenderSettings::fogDensity * 40.f) : 0.f);
    // On the far plane: only the pixels no mesh covered pass the depth test.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::current().Count(1);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::RenderCamera(Camera& cam, LightSet& lights, int index,
                                       const QualityProfile& q) {
    int vx = int(cam.rect.x * float(view.w)), vy = int(cam.rect.y * float(view.h));
    int vw = std::max(1, int(cam.rect.z * float(view.w))),
        vh = std::max(1, int(cam.rect.w * float(view.h)));
    glBindFramebuffer(GL_FRAMEBUFFER, view.fbo);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    const Transform& t = cam.gameObject()->transform();
    Matrix4 viewM = CameraMath::View(t.position(), t.rotation());
    Matrix4 proj = CameraMath::Projection(cam.fieldOfView, float(vw) / float(vh), cam.nearClipPlane,
                                          cam.farClipPlane * q.viewDistance);
    bool fullRect = cam.rect == Vector4(0, 0, 1, 1);
    // The lowest camera, or one in its own corner, draws a background; the
    // sky goes in after the opaque meshes, only where they left it showing.
    const bool background = index == 0 || !fullRect;
    if (background) {
        Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Matrix4 vp = proj * viewM;
    Frustum f(vp);
    visible.clear();
    for (const Item& it : items) {
        if (f.Intersects(it.min, it.max)) {
            it.renderer->isVisible = true;
            visible.push_back(&it);
        }
    }
    RenderStats::current().visibleRenderers += int(visible.size());
    RenderStats::current().culledRenderers += int(items.size() - visible.size());
    BuildGroups(visible, t.position(), false, f);
    RenderStats::current().visibleRenderers += batchSeen;
    lights.Choose(t.position(), f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // meshes are clockwise seen from outside
    using namespace SceneShaders;
    pass.shadows = shadow.tex && q.shadowMapSize > 0 && lights.shadowLight >= 0 &&
                   RenderSettings::shadowStrength > 0.f;
    pass.world = (pass.shadows ? kShadows : 0u) | (RenderSettings::snowCover > 0.f ? kSnow : 0u) |
                 (RenderSettings::wetness > 0.f ? kWet : 0u);
    if (pass.world != preparedWorld) PrepareLit(pass.world);
    if (lights.pointCount > 0) pass.world |= kLocalLights;
    pass.viewProj = vp;
    pass.eye = t.position();
    pass.current = nullptr;
    pass.prepared.clear();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pass.shadows ? shadow.tex : shadowFallback);
    glActiveTexture(GL_TEXTURE0);
    auto firstBlended = std::find_if(groups.begin(), groups.end(),
                                     [](const Group& g) { return g.material->transparent; });
    const size_t opaque = size_t(firstBlended - groups.begin());
    // What moves (the bus, traffic, people) and what stands tall go first,
    // what lies flat under them (ground, roads) last: the depth test then
    // rejects the hidden ground before it is shaded.
    auto top = [](const Group& g) {
        return g.indexCount ? g.mesh->boundsMax.y : std::numeric_limits<float>::max();
    };
    std::sort(groups.begin(), firstBlended, [&](const Group& a, const Group& b) {
        const float ta = top(a), tb = top(b);
        return ta != tb ? ta > tb : a.order < b.order;
    });
    DrawGroups(true, 0, opaque);
    if (background && cam.clearSky) {
        DrawSky(viewM, proj, lights);
        pass.current = nullptr;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    DrawGroups(true, opaque, groups.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
}

// Compiles the programs a world's look can ask for (each material kind, with
// and without local lights) while the level loads, not when a lamp first
// comes into view.
void SceneRenderer::Impl::PrepareLit(unsigned world) {
    using namespace SceneShaders;
    preparedWorld = world;
    for (unsigned local : {0u, unsigned(kLocalLights)})
        for (unsigned material : {0u, unsigned(kGloss), unsigned(kEmissionMap),
                                  unsigned(kGloss | kEmissionMap), unsigned(kGlass | kEmissionMap)})
            lit.Get(world | local | material);
    lit.Get(kUnlit);
    lit.Get(kUnlit | kEmissionMap);
}

GlShader* SceneRenderer::Impl::UseLit(const Material& mat) {
    using namespace SceneShaders;
    unsigned features = mat.unlit ? kUnlit : pass.world;
    if (!mat.unlit && mat.GetFloat("_Glass", 0.f) > 0.f)
        features |= kGlass;
    else if (!mat.unlit && mat.GetFloat("_Glossiness", 0.f) > 0.f)
        features |= kGloss;
    if (!mat.emissionTexture.empty()) features |= kEmissionMap;
    GlShader* s = lit.Get(features);
    if (!s) return nullptr;
    if (s != pass.current) {
        s->Use();
        pass.current = s;
        if (std::find(pass.prepared.begin(), pass.prepared.end(), s) == pass.prepared.end()) {
            SetViewUniforms(*s);
            pass.prepared.push_back(s);
        }
    }
    return s;
}

// What every lit program shares for one camera: its view, the lights, the
// shadow map and the world's look.
void SceneRenderer::Impl::SetViewUniforms(GlShader& s) {
    const LightSet& l = lights;
    s.Set("uViewProj", pass.viewProj);
    s.Set("uLightViewProj", lightViewProj);
    s.Set("uTexture", 0);
    s.Set("uShadowMap", 1);
    s.Set("uEmissionMap", 2);
    s.Set("uShadowLight", pass.shadows ? l.shadowLight : -1);
    s.Set("uShadowTexel", pass.shadows ? 1.f / float(shadow.size) : 0.f);
    s.Set("uShadowStrength", Mathf::Clamp01(RenderSettings::shadowStrength));
    // A texel and a half of the shadow map, in metres, keeps lit faces off
    // their own shadow (no acne) without lifting contact shadows.
    s.Set("uShadowNormalOffset",
          pass.shadows ? 2.f * kShadowRadius / float(shadow.size) * 1.5f : 0.f);
    SetWorldLook(s);
    s.Set("uAmbient", Rgb(RenderSettings::ambientLight));
    s.SetArray("uLightDir", l.dir, 2);
    s.SetArray("uLightColor", l.color, 2);
    s.SetArray("uPointPos", l.pointPos, kMaxLocalLights);
    s.SetArray("uPointColor", l.pointColor, kMaxLocalLights);
    s.SetArray("uPointRange", l.pointRange, kMaxLocalLights);
    s.SetArray("uSpot", l.spot, kMaxLocalLights);
    s.Set("uPointCount", l.pointCount);
    s.Set("uCameraPos", pass.eye);
    s.Set("uFogColor", Rgb(RenderSettings::fogColor));
    s.Set("uFogDensity", RenderSettings::fog ? RenderSettings::fogDensity : 0.f);
}

void SceneRenderer::Impl::PostProcess(unsigned target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    fxaa.Use();
    fxaa.Set("uImage", 0);
    fxaa.Set("uTexel", Vector2(1.f / float(view.w), 1.f / float(view.h)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view.texture);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::current().Count(1);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Render(Scene& scene, unsigned target, int width, int height) {
    Impl& d = *impl_;
    QualityProfile q = QualityProfile::ForLevel(QualitySettings::GetQualityLevel());
    int w = std::max(1, int(float(width) * q.resolutionScale)),
        h = std::max(1, int(float(height) * q.resolutionScale));
    const bool fullSize = w == width && h == height;
    const int msaa = fullSize ? q.msaaSamples : 0;
    const bool fxaa = q.fxaa && msaa == 0;
    d.view.Ensure(w, h, msaa, fxaa);

    // Kept between frames for their buffers: a frame allocates nothing.
    LightSet& lights = d.lights;
    std::vector<Camera*>& cameras = d.cameras;
    std::vector<LocalLight> kept = std::move(lights.local);
    lights = LightSet{};
    lights.local = std::move(kept);
    lights.local.clear();
    cameras.clear();
    d.Collect(scene, lights, cameras);
    if (cameras.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    d.RenderShadows(lights, *cameras.front(), q);
    for (size_t i = 0; i < cameras.size(); ++i) d.RenderCamera(*cameras[i], lights, int(i), q);

    if (fxaa) {
        d.PostProcess(target, width, height);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.view.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          fullSize ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glBindVertexArray(0);
    d.gpu.Sweep();
}
