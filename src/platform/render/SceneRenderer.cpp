/*
 * Draws a scene into a scaled offscreen view, then carries that picture to the target framebuffer.
 * Render resets the kept light set, has Collect fill it together with the camera list, draws one
 * shadow map placed for the first camera, and then runs RenderCamera for each camera in depth
 * order. The passes share state through Impl: the same RenderList is rebuilt for each pass, so it
 * must be drawn before the next Build, and SetViewUniforms reads the pass, lights and
 * lightViewProj written before it. GL state such as scissor and depth writes is put back after use
 * because later clears depend on it.
 */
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
#include "platform/render/RenderExecutor.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderVariants.h"
#include "platform/render/StaticBatch.h"
#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <limits>

namespace {
// The sorts of a frame keep ties in their first order without the heap
// buffer std::stable_sort takes on each call: long lists sort with an
// explicit tie-break, the few lights and cameras by insertion.
template <class It, class Less> void InsertionSort(It first, It last, Less less) {
    // upper_bound finds the place after every element equal to *i, so ties keep their order. Keys
    // 2, 5, 2 become 2, 2, 5 with the earlier 2 still first.
    for (It i = first; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, i + 1);
}

// Must equal the size of the uPoint and uSpot arrays in the lit fragment shader, since
// SetViewUniforms uploads this many elements.
constexpr int kMaxLocalLights = 8;

// One point or spot light in world space; color already includes the intensity, and dir is the way
// the light shines, not the way towards it.
struct LocalLight {
    Vector3 pos, color, dir;
    float range, cosHalfAngle; // -2: a point light
};

// The lights of one frame. Directions in dir point towards the light, and an unused slot keeps a
// zero colour, so the shader can add both slots without a count. shadowLight indexes dir and
// color, with -1 for none.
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
        // Distance from the eye to the edge of the light's sphere, negative inside it. A light 30
        // m away with range 25 scores 5 and goes before one 12 m away with range 4, which scores
        // 8.
        auto reach = [&](const LocalLight& l) { return glm::length(l.pos - eye) - l.range; };
        std::sort(local.begin(), local.end(),
                  [&](const LocalLight& a, const LocalLight& b) { return reach(a) < reach(b); });
        // Runs once for each camera, so the count starts over. Slots past it may hold an earlier
        // camera's lights, which the shader's loop does not reach.
        pointCount = 0;
        for (const LocalLight& l : local) {
            if (pointCount == kMaxLocalLights) break;
            // Tests the box around the light's sphere, so a light just outside the view may still
            // take a slot.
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

// Half the side of the square the sun's shadow map covers, metres.
constexpr float kShadowRadius = 40.f;

// The sky's colours as the lit shader mirrors them, and the weather's marks.
void SetWorldLook(GlShader& lit) {
    // Without a skybox material the sky is untinted, at exposure 1 and cloudless; DrawSky falls
    // back to the same values.
    const Material* m = RenderSettings::skybox.get();
    Vector3 tint = m ? Rgb(m->color) : Vector3(1.f);
    float e = m ? m->params().exposure : 1.f, cloud = m ? m->params().cloudiness : 0.f;
    Vector3 grey(0.62f, 0.65f, 0.7f);
    // The zenith, horizon and grey values are repeated in kSkyFragment; change both together or
    // reflections stop matching the sky. Full cloud turns the zenith into grey * 0.9, about (0.56,
    // 0.59, 0.63), before tint and exposure.
    lit.Set("uSkyZenith", glm::mix(Vector3(0.18f, 0.42f, 0.85f), grey * 0.9f, cloud) * tint * e);
    lit.Set("uSkyHorizon", glm::mix(Vector3(0.72f, 0.84f, 0.95f), grey * 1.1f, cloud) * tint * e);
    lit.Set("uSkyGround", Vector3(0.3f, 0.3f, 0.32f) * tint * e);
    lit.Set("uWetness", Mathf::Clamp01(RenderSettings::wetness));
    lit.Set("uSnow", Mathf::Clamp01(RenderSettings::snowCover));
    lit.Set("uExposure", RenderSettings::exposure);
}

} // namespace

// Members are initialised in the order declared: gpu and lit must stand before executor, and
// defaultMaterial before list, because the later ones are built from them.
struct SceneRenderer::Impl {
    GlShader depth, sky, fxaa;
    ShaderVariants lit{"lit", SceneShaders::kLitVertex, SceneShaders::kLitFragment,
                       SceneShaders::kLitFeatures, SceneShaders::kLitFeatureCount};
    GpuResources gpu;
    RenderExecutor executor{gpu, lit};
    RenderTarget view;
    ShadowMap shadow;
    // The core profile needs a vertex array bound for any draw, even the full-screen triangles
    // that read no attributes.
    GLuint emptyVao = 0, shadowFallback = 0;
    Material defaultMaterial;
    RenderList list{&defaultMaterial};
    std::vector<Light*> directional;
    LightSet lights;
    std::vector<Camera*> cameras;
    // Written by RenderShadows and read by SetViewUniforms. It keeps its last value when the
    // shadow pass is skipped.
    Matrix4 lightViewProj{1.f};
    // The lit pass of one camera: its view and whether it shows shadows.
    struct LitPass {
        Matrix4 viewProj{1.f};
        Vector3 eye{0.f};
        bool shadows = false;
    } pass;
    // The world mask PrepareLit last ran for; all bits set matches no real mask, so the first
    // camera triggers it.
    unsigned preparedWorld = ~0u;
    float viewScale = 1.f;

    void SetViewUniforms(GlShader& s);
    void PrepareLit(unsigned world);
    void Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras);
    void RenderShadows(const LightSet& lights, Camera& cam, const QualityProfile& q);
    void RenderCamera(Camera& cam, LightSet& lights, int index, const QualityProfile& q);
    void DrawSky(const Matrix4& view, const Matrix4& proj, const LightSet& lights);
    void PostProcess(unsigned target, int width, int height);
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

// Deletes GL objects, so the context must still be current here.
SceneRenderer::~SceneRenderer() {
    impl_->view.Release();
    impl_->shadow.Release();
    if (impl_->emptyVao) glDeleteVertexArrays(1, &impl_->emptyVao);
    if (impl_->shadowFallback) glDeleteTextures(1, &impl_->shadowFallback);
}

bool SceneRenderer::Init() {
    using namespace SceneShaders;
    Impl& d = *impl_;
    // Stops at the first program that fails, before the fallback texture and vertex array are
    // made; their names then stay 0 and the destructor skips them.
    if (!d.lit.Get(0) || !d.depth.Build("depth", kDepthVertex, kDepthFragment) ||
        !d.sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !d.fxaa.Build("fxaa", kPostVertex, kFxaaFragment))
        return false;
    // A 1x1 depth map at the far plane: every comparison passes, no shadow.
    glGenTextures(1, &d.shadowFallback);
    glBindTexture(GL_TEXTURE_2D, d.shadowFallback);
    const GLuint far = 0xffffffffu;
    // The largest unsigned int is normalised to depth 1.0, the far plane.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, &far);
    // The default minifying filter expects mipmaps, and with this single level the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A sampler2DShadow gives defined results only from a texture with comparison switched on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    d.executor.Init();
    // The callback holds a reference to Impl, which lives on the heap and owns the executor, so
    // the reference lasts as long as the callback.
    d.executor.prepareView = [&d](GlShader& s) { d.SetViewUniforms(s); };
    glGenVertexArrays(1, &d.emptyVao);
    d.defaultMaterial.color = Color(0.8f, 0.8f, 0.8f);
    return true;
}

// Appends to lights.local and cameras, so both must arrive empty. The parameters hide the members
// of the same names, which are what Render passes in.
void SceneRenderer::Impl::Collect(Scene& scene, LightSet& lights, std::vector<Camera*>& cameras) {
    directional.clear();
    RenderRegistry& reg = *RenderRegistry::Of(&scene);
    // Each merged mesh uploaded as it is made, so its copy need not stay.
    list.Gather(reg, [this](StaticBatch::Batch& b) {
        // The upload needs the vertex data that the next call releases, so this order matters.
        gpu.Bind(b.mesh);
        StaticBatch::ReleaseVertexData(b);
    });
    cameras.insert(cameras.end(), reg.cameras().begin(), reg.cameras().end());
    for (Light* l : reg.lights()) {
        // A light that is off must not take one of the two directional slots or the eight local
        // ones.
        if (l->intensity <= 0.f) continue;
        if (l->type == Light::Type::Directional) {
            directional.push_back(l);
        } else {
            const Transform& t = l->transform();
            const bool spot = l->type == Light::Type::Spot;
            // The shader divides by the range, hence the floor of 0.01. spotAngle is the full
            // cone: 60 degrees is stored as cos 30, about 0.866. The -2 lies below any cosine, and
            // the shader tests for it with w > -1.5.
            lights.local.push_back({t.position(), Rgb(l->color) * l->intensity, t.forward(),
                                    std::max(l->range, 0.01f),
                                    spot ? std::cos(glm::radians(l->spotAngle * 0.5f)) : -2.f});
        }
    }
    // Brightest first; equal lights keep the registry's order.
    InsertionSort(directional.begin(), directional.end(),
                  [](Light* a, Light* b) { return a->intensity > b->intensity; });
    for (size_t i = 0; i < std::min<size_t>(2, directional.size()); ++i) {
        // forward is the way the light shines; the shaders want the direction towards it.
        lights.dir[i] = -directional[i]->gameObject()->transform().forward();
        lights.color[i] = Rgb(directional[i]->color) * directional[i]->intensity;
    }
    // Takes the brighter of the two kept lights that casts shadows; a third directional light is
    // not considered, whatever its setting.
    for (size_t i = 0; i < std::min<size_t>(2, directional.size()); ++i)
        if (directional[i]->shadows) {
            lights.shadowLight = int(i);
            break;
        }
    // Lowest depth first: index 0 clears the view's background and places the shadow map.
    InsertionSort(cameras.begin(), cameras.end(),
                  [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// Renders the shadow map once per frame, around the given camera; the other cameras sample the
// same map. On an early return the old map and matrix stay, so RenderCamera repeats these
// conditions before using them.
void SceneRenderer::Impl::RenderShadows(const LightSet& lights, Camera& cam,
                                        const QualityProfile& q) {
    if (q.shadowMapSize <= 0 || lights.shadowLight < 0) return;
    shadow.Ensure(q.shadowMapSize);
    const Transform& ct = cam.gameObject()->transform();
    // Covers the nearest stretch of the view, where shadows are noticed.
    const float radius = kShadowRadius;
    // The centre lies 32 m ahead of the camera. With the light square to the view, the 80 m box
    // reaches from 8 m behind the camera to 72 m in front.
    Vector3 centre = ct.position() + ct.forward() * radius * 0.8f;
    Vector3 towards = lights.dir[lights.shadowLight];
    // The light's eye sits 150 m from the centre, and the depth range of 1 to 300 m puts the
    // centre near its middle, so casters well above the ground are kept. A nearly vertical light
    // takes forward as its up hint, since a hint parallel to the view direction gives no
    // orientation.
    Matrix4 view = CameraMath::View(
        centre + towards * 150.f,
        Quat::LookRotation(-towards, std::abs(towards.y) > 0.99f ? Vec3::forward : Vec3::up));
    Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.f, 300.f);
    // Snap to texels so shadow edges do not crawl as the camera moves.
    Matrix4 vp = proj * view;
    Vector4 origin = vp * Vector4(0, 0, 0, 1);
    // Clip space is 2 wide, so one unit holds half the map's texels. With a size of 8, an origin
    // at 0.30 is 1.2 texels, rounds to 1, and becomes 0.25, a shift of -0.05.
    float texels = float(q.shadowMapSize) * 0.5f;
    Vector2 snapped = glm::round(Vector2(origin) * texels) / texels;
    // Column 3 is the translation; w stays 1 in an orthographic projection, so the shift moves the
    // whole map evenly.
    proj[3][0] += snapped.x - origin.x;
    proj[3][1] += snapped.y - origin.y;
    lightViewProj = proj * view;

    Frustum f(lightViewProj);
    list.Build({&f, centre, true});
    executor.Upload(list);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // thin props cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, to keep surfaces from
    // shadowing themselves. It is switched off afterwards so the camera passes are not shifted.
    glPolygonOffset(2.f, 4.f);
    depth.Use();
    depth.Set("uViewProj", lightViewProj);
    executor.DrawDepth(list);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::Impl::DrawSky(const Matrix4& view, const Matrix4& proj,
                                  const LightSet& lights) {
    const Material* m = RenderSettings::skybox.get();
    // Dropping the translation keeps the sky infinitely far away: moving the camera does not
    // change it, turning does.
    Matrix4 rotOnly = Matrix4(glm::mat3(view));
    sky.Use();
    sky.Set("uInvViewProj", glm::inverse(proj * rotOnly));
    sky.Set("uRotation", m ? m->params().rotation : 0.f);
    sky.Set("uExposure", m ? m->params().exposure : 1.f);
    sky.Set("uTint", m ? Rgb(m->color) : Vector3(1.f));
    sky.Set("uToneExposure", RenderSettings::exposure);
    sky.Set("uCloudiness", m ? m->params().cloudiness : 0.f);
    sky.Set("uStars", m ? m->params().stars : 0.f);
    // The sun's disc only for a light that casts shadows (the sun, not the moon).
    const bool sunUp = lights.shadowLight >= 0;
    // With no shadowing light the sun gets a zero colour and slot 0 becomes the moon. Otherwise
    // the moon direction is zero, which the shader takes as no moon.
    sky.Set("uSunDir", lights.dir[sunUp ? lights.shadowLight : 0]);
    sky.Set("uSunColor", sunUp ? lights.color[lights.shadowLight] : Vector3(0.f));
    sky.Set("uMoonDir", sunUp ? Vector3(0.f) : lights.dir[0]);
    sky.Set("uFogColor", Rgb(RenderSettings::fogColor));
    // A density of 0.01 gives 0.4, and from 0.025 up the horizon is fully fogged.
    sky.Set("uFogAmount",
            RenderSettings::fog ? Mathf::Clamp01(RenderSettings::fogDensity * 40.f) : 0.f);
    // On the far plane: only the pixels no mesh covered pass the depth test.
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1.0, the cleared value, so a strict less-than test would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::current().Count(1);
    // glClear obeys the depth mask: left off, the next camera's depth clear would do nothing.
    glDepthMask(GL_TRUE);
}

// Draws one camera into its part of the view: clear, cull, choose lights, opaque meshes, sky, then
// the rest of the list. It leaves scissor and culling off for the passes that follow.
void SceneRenderer::Impl::RenderCamera(Camera& cam, LightSet& lights, int index,
                                       const QualityProfile& q) {
    int vx = int(cam.rect.x * float(view.w)), vy = int(cam.rect.y * float(view.h));
    // At least one pixel each way, so the aspect ratio below does not divide by zero.
    int vw = std::max(1, int(cam.rect.z * float(view.w))),
        vh = std::max(1, int(cam.rect.w * float(view.h)));
    glBindFramebuffer(GL_FRAMEBUFFER, view.fbo);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport; without the scissor a corner camera would wipe the whole view.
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
        // A later full-view camera keeps the picture below it and clears only depth, so its meshes
        // draw over what is there.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Matrix4 vp = proj * viewM;
    Frustum f(vp);
    list.Build({&f, t.position(), false});
    executor.Upload(list);
    RenderStats::current().visibleRenderers += list.seen();
    RenderStats::current().culledRenderers += list.culled();
    // Must come before the lit draws, since SetViewUniforms uploads the slots chosen here.
    lights.Choose(t.position(), f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // meshes are clockwise seen from outside
    using namespace SceneShaders;
    // The texture may remain from a time when shadows were on, so its existence alone does not
    // mean the map was drawn this frame.
    pass.shadows = shadow.tex && q.shadowMapSize > 0 && lights.shadowLight >= 0 &&
                   RenderSettings::shadowStrength > 0.f;
    unsigned world = (pass.shadows ? kShadows : 0u) |
                     (RenderSettings::snowCover > 0.f ? kSnow : 0u) |
                     (RenderSettings::wetness > 0.f ? kWet : 0u);
    // Compared before kLocalLights is added: PrepareLit covers both cases, so lamps entering and
    // leaving the view do not trigger it again.
    if (world != preparedWorld) PrepareLit(world);
    if (lights.pointCount > 0) world |= kLocalLights;
    pass.viewProj = vp;
    pass.eye = t.position();
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 is where SetViewUniforms points uShadowMap.
    glBindTexture(GL_TEXTURE_2D, pass.shadows ? shadow.tex : shadowFallback);
    ++RenderStats::current().textureBinds;
    glActiveTexture(GL_TEXTURE0);
    executor.BeginCamera(world);
    executor.DrawLit(list, 0, list.opaqueEnd());
    if (background && cam.clearSky) {
        DrawSky(viewM, proj, lights);
        // DrawSky put its own program in use, which the executor must learn before it draws again.
        // Culling was also turned off there.
        executor.ProgramChanged();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    // What follows the opaque draws comes after the sky, so it can blend over it.
    executor.DrawLit(list, list.opaqueEnd(), list.draws().size());
    // The scissor would also clip later clears and the final blit.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
}

// Compiles the programs a world's look can ask for (each material kind, with
// and without local lights) while the level loads, not when a lamp first
// comes into view.
void SceneRenderer::Impl::PrepareLit(unsigned world) {
    using namespace SceneShaders;
    // Ten lit variants follow, five material kinds with and without local lights, and then two
    // unlit ones. Those take no world bits because the shader skips snow, rain and lighting when
    // UNLIT is defined.
    preparedWorld = world;
    for (unsigned local : {0u, unsigned(kLocalLights)})
        for (unsigned material : {0u, unsigned(kGloss), unsigned(kEmissionMap),
                                  unsigned(kGloss | kEmissionMap), unsigned(kGlass | kEmissionMap)})
            lit.Get(world | local | material);
    lit.Get(kUnlit);
    lit.Get(kUnlit | kEmissionMap);
}

// What every lit program shares for one camera: its view, the lights, the
// shadow map and the world's look.
void SceneRenderer::Impl::SetViewUniforms(GlShader& s) {
    const LightSet& l = lights;
    s.Set("uViewProj", pass.viewProj);
    s.Set("uLightViewProj", lightViewProj);
    // Sampler units: 0 base texture, 1 shadow map, 2 emission map.
    s.Set("uTexture", 0);
    s.Set("uShadowMap", 1);
    s.Set("uEmissionMap", 2);
    // -1 equals no light index in the shader's loop, so no light is darkened.
    s.Set("uShadowLight", pass.shadows ? l.shadowLight : -1);
    // Without shadows the map may have size 0, so nothing is divided by it. For a 2048 map one
    // texel is 80 / 2048, about 0.039 m, and the normal offset below comes to about 0.059 m.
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
    // Density 0 makes the fog factor exp(0) = 1, which leaves colours unchanged.
    s.Set("uFogDensity", RenderSettings::fog ? RenderSettings::fogDensity : 0.f);
}

// Filters the view onto the target with one triangle covering it all, which also does the scaling
// when the sizes differ. Blending is off so the picture replaces what the target held.
void SceneRenderer::Impl::PostProcess(unsigned target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    fxaa.Use();
    fxaa.Set("uImage", 0);
    // Steps are measured in the view's texels, not the target's, as the view is what gets sampled.
    fxaa.Set("uTexel", Vector2(1.f / float(view.w), 1.f / float(view.h)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view.texture);
    ++RenderStats::current().textureBinds;
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::current().Count(1);
    glDepthMask(GL_TRUE);
}

// Takes effect at the next Render, where it multiplies the quality level's own scale.
void SceneRenderer::SetViewScale(float scale) {
    impl_->viewScale = std::clamp(scale, 0.1f, 1.f);
}

void SceneRenderer::Render(Scene& scene, unsigned target, int width, int height) {
    Impl& d = *impl_;
    QualityProfile q = QualityProfile::ForLevel(QualitySettings::GetQualityLevel());
    const float scale = q.resolutionScale * d.viewScale;
    // A 1920 x 1080 target at scale 0.75 gives a 1440 x 810 view; the floor of 1 keeps tiny
    // targets valid.
    int w = std::max(1, int(float(width) * scale)), h = std::max(1, int(float(height) * scale));
    const bool fullSize = w == width && h == height;
    // GL cannot stretch a multisampled framebuffer in a blit, so multisampling is used only when
    // view and target have the same size. FXAA steps in only without it.
    const int msaa = fullSize ? q.msaaSamples : 0;
    const bool fxaa = q.fxaa && msaa == 0;
    d.view.Ensure(w, h, msaa, fxaa);

    // Kept between frames for their buffers: a frame allocates nothing.
    LightSet& lights = d.lights;
    std::vector<Camera*>& cameras = d.cameras;
    // Assigning a fresh LightSet would throw away the vector's buffer, so it is moved out and
    // back; clear() then keeps its capacity.
    std::vector<LocalLight> kept = std::move(lights.local);
    lights = LightSet{};
    lights.local = std::move(kept);
    lights.local.clear();
    cameras.clear();
    d.Collect(scene, lights, cameras);
    // With no camera the target turns black. Returning here also protects cameras.front() below,
    // which is undefined on an empty vector.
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
        // Resolves the samples, if any, and copies colour only. Equal sizes copy pixel for pixel;
        // otherwise the picture is smoothed as it is stretched.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.view.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          fullSize ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glBindVertexArray(0);
    d.gpu.Sweep();
}
