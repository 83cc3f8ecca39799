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
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneShaders.h"
#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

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
    int first, count; // range in the instance buffer
    float distance;   // for sorting transparent groups
};

struct LightSet {
    Vector3 dir[2]{Vec3::up, Vec3::up};
    Vector3 color[2]{Vector3(0), Vector3(0)};
    int shadowLight = -1;
    Vector3 pointPos[4], pointColor[4];
    float pointRange[4]{};
    int pointCount = 0;
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Colour and depth targets at one size, optionally multisampled.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    void Ensure(int width, int height, int msaa) {
        if (fbo && w == width && h == height && samples == msaa) return;
        Release();
        w = width;
        h = height;
        samples = msaa;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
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
        fbo = color = depth = 0;
    }
};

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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    GlShader lit, depth, sky;
    GpuResources gpu;
    RenderTarget view;
    ShadowMap shadow;
    GLuint instanceVbo = 0, emptyVao = 0;
    std::vector<Item> items;
    std::vector<Matrix4> instances;
    std::vector<Group> groups;
    Material defaultMaterial;
    Matrix4 lightViewProj{1.f};

    void Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras);
    void BuildGroups(const std::vector<const Item*>& visible, Vector3 eye, bool shadowCasters);
    void DrawGroups(GlShader& shader, bool withMaterials, size_t begin, size_t end);
    void RenderShadows(const LightSet& lights, Camera& cam, const QualityProfile& q);
    void RenderCamera(Camera& cam, const LightSet& lights, int index, const QualityProfile& q);
    void DrawSky(const Matrix4& view, const Matrix4& proj, const LightSet& lights);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
    impl_->view.Release();
    impl_->shadow.Release();
    if (impl_->instanceVbo) glDeleteBuffers(1, &impl_->instanceVbo);
    if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
}

bool SceneRenderer::Init() {
    using namespace SceneShaders;
    Impl& d = *impl_;
    if (!d.lit.Build("lit", kLitVertex, kLitFragment) ||
        !d.depth.Build("depth", kDepthVertex, kDepthFragment) ||
        !d.sky.Build("sky", kSkyVertex, kSkyFragment))
        return false;
    glGenBuffers(1, &d.instanceVbo);
    glGenVertexArrays(1, &d.emptyVao);
    d.defaultMaterial.color = Color(0.8f, 0.8f, 0.8f);
    return true;
}

void SceneRenderer::Impl::Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras) {
    items.clear();
    std::vector<Light*> directional;
    scene.ForEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                r->isVisible = false;
                if (!r->mesh || r->mesh->indices.empty()) continue;
                Item it{r,
                        r->material ? r->material.get() : &defaultMaterial,
                        g.transform().localToWorldMatrix(),
                        {},
                        {}};
                TransformBounds(it.model, r->mesh->boundsMin, r->mesh->boundsMax, it.min, it.max);
                items.push_back(it);
            } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                cameras.push_back(cam);
            } else if (auto* l = dynamic_cast<Light*>(c.get())) {
                if (l->intensity <= 0.f) continue;
                if (l->type == Light::Type::Directional) {
                    directional.push_back(l);
                } else if (lights.pointCount < 4) {
                    int i = lights.pointCount++;
                    lights.pointPos[i] = g.transform().position();
                    lights.pointColor[i] = Rgb(l->color) * l->intensity;
                    lights.pointRange[i] = std::max(l->range, 0.01f);
                }
            }
        }
    });
    std::stable_sort(directional.begin(), directional.end(),
                     [](Light* a, Light* b) { return a->intensity > b->intensity; });
    for (size_t i = 0; i < std::min<size_t>(2, directional.size()); ++i) {
        lights.dir[i] = -directional[i]->gameObject()->transform().forward();
        lights.color[i] = Rgb(directional[i]->color) * directional[i]->intensity;
    }
    if (!directional.empty()) lights.shadowLight = 0;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::Impl::BuildGroups(const std::vector<const Item*>& visible, Vector3 eye,
                                      bool casters) {
    std::vector<const Item*> sorted;
    for (const Item* it : visible)
        if (!casters || (it->renderer->castShadows && !it->material->transparent))
            sorted.push_back(it);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
        if (a->material->transparent != b->material->transparent) return !a->material->transparent;
        if (a->material != b->material) return a->material < b->material;
        return a->renderer->mesh.get() < b->renderer->mesh.get();
    });
    instances.clear();
    groups.clear();
    for (const Item* it : sorted) {
        const Mesh* key = it->renderer->mesh.get();
        bool transparent = it->material->transparent;
        float dist = glm::length((it->min + it->max) * 0.5f - eye);
        // Transparent meshes draw one by one, far to near.
        if (groups.empty() || transparent || groups.back().meshKey != key ||
            groups.back().material != it->material)
            groups.push_back(
                {key, it->renderer->mesh, it->material, int(instances.size()), 0, dist});
        instances.push_back(it->model);
        ++groups.back().count;
    }
    auto firstTransparent = std::find_if(groups.begin(), groups.end(),
                                         [](const Group& g) { return g.material->transparent; });
    std::stable_sort(firstTransparent, groups.end(),
                     [](const Group& a, const Group& b) { return a.distance > b.distance; });
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Matrix4)), instances.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::Impl::DrawGroups(GlShader& shader, bool withMaterials, size_t begin,
                                     size_t end) {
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
            shader.Set("uColor", mat.color);
            shader.Set("uEmission", Rgb(mat.emission));
            shader.Set("uUnlit", mat.unlit ? 1 : 0);
            shader.Set("uUvTransform", Vector4(mat.textureScale, mat.textureOffset));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, gpu.Texture(mat.texture));
            if (mat.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, g.count);
        RenderStats::current().Count(long(m->indexCount / 3) * g.count);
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
    const float radius = 40.f;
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

    std::vector<const Item*> casters;
    Frustum f(lightViewProj);
    for (const Item& it : items)
        if (f.Intersects(it.min, it.max)) casters.push_back(&it);
    BuildGroups(casters, centre, true);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // thin props cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    depth.Use();
    depth.Set("uViewProj", lightViewProj);
    DrawGroups(depth, false, 0, groups.size());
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
    sky.Set("uSunDir", lights.dir[0]);
    sky.Set("uSunColor", lights.color[0]);
    sky.Set("uFogColor", Rgb(RenderSettings::fogColor));
    sky.Set("uFogAmount",
            RenderSettings::fog ? Mathf::Clamp01(RenderSettings::fogDensity * 40.f) : 0.f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::current().Count(1);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::RenderCamera(Camera& cam, const LightSet& lights, int index,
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
    if (index == 0 || !fullRect) {
        // The lowest camera, or one in its own corner, draws a background.
        Color bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cam.clearSky) DrawSky(viewM, proj, lights);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Matrix4 vp = proj * viewM;
    Frustum f(vp);
    std::vector<const Item*> visible;
    for (const Item& it : items) {
        if (f.Intersects(it.min, it.max)) {
            it.renderer->isVisible = true;
            visible.push_back(&it);
        }
    }
    RenderStats::current().visibleRenderers += int(visible.size());
    RenderStats::current().culledRenderers += int(items.size() - visible.size());
    BuildGroups(visible, t.position(), false);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // meshes are clockwise seen from outside
    lit.Use();
    lit.Set("uViewProj", vp);
    lit.Set("uLightViewProj", lightViewProj);
    lit.Set("uTexture", 0);
    lit.Set("uShadowMap", 1);
    bool shadows = shadow.tex && q.shadowMapSize > 0;
    lit.Set("uShadowLight", shadows ? lights.shadowLight : -1);
    lit.Set("uShadowTexel", shadows ? 1.f / float(shadow.size) : 0.f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow.tex : gpu.WhiteTexture());
    lit.Set("uAmbient", Rgb(RenderSettings::ambientLight));
    glUniform3fv(glGetUniformLocation(lit.id(), "uLightDir"), 2, &lights.dir[0].x);
    glUniform3fv(glGetUniformLocation(lit.id(), "uLightColor"), 2, &lights.color[0].x);
    glUniform3fv(glGetUniformLocation(lit.id(), "uPointPos"), 4, &lights.pointPos[0].x);
    glUniform3fv(glGetUniformLocation(lit.id(), "uPointColor"), 4, &lights.pointColor[0].x);
    glUniform1fv(glGetUniformLocation(lit.id(), "uPointRange"), 4, lights.pointRange);
    lit.Set("uPointCount", lights.pointCount);
    lit.Set("uCameraPos", t.position());
    lit.Set("uFogColor", Rgb(RenderSettings::fogColor));
    lit.Set("uFogDensity", RenderSettings::fog ? RenderSettings::fogDensity : 0.f);
    DrawGroups(lit, true, 0, groups.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::Render(Scene& scene, unsigned target, int width, int height) {
    Impl& d = *impl_;
    QualityProfile q = QualityProfile::ForLevel(QualitySettings::GetQualityLevel());
    int w = std::max(1, int(float(width) * q.resolutionScale)),
        h = std::max(1, int(float(height) * q.resolutionScale));
    d.view.Ensure(w, h, (w == width && h == height) ? q.msaaSamples : 0);

    LightSet lights;
    std::vector<Camera*> cameras;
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

    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.view.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      (w == width && h == height) ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glBindVertexArray(0);
    d.gpu.Sweep();
}
