#pragma once
#include "platform/core/Component.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Component {
    COMPONENT(MeshRenderer)
public:
    bool Ticks() const override { return false; }
    MeshPtr mesh;
    MaterialPtr material;
    bool castShadows = true;
    // Scenery that never moves (StaticBatch::MarkStatic): drawn merged with the
    // scene's other static meshes of its material while it is enabled and
    // shows the mesh and material it had when the scene was first drawn.
    bool isStatic = false;
    // Set by the renderer: seen by any camera in the last rendered frame.
    bool isVisible = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reserve() override;

private:
    friend class StaticBatch;
    friend class RenderRegistry;
    friend class EnabledList<MeshRenderer>;
    uint32_t batchId_ = 0; // the static batch build that last looked at it
    int batchSlot_ = -1;   // its member there, -1: not merged
    AheadMark ahead_;
};

// Camera: perspective view from its object. Several may be active; the
// highest depth draws last.
class Camera : public Component {
    COMPONENT(Camera)
public:
    bool Ticks() const override { return false; }
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    Color backgroundColor = Color::Hex(0x6080a0);
    bool clearSky = true; // draw the sky behind; otherwise the background colour
    // Normalised viewport rectangle (x, y, w, h).
    Vector4 rect{0, 0, 1, 1};
    static Ref<Camera> main(); // first enabled camera tagged "MainCamera", else any

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reserve() override;

private:
    friend class EnabledList<Camera>;
    AheadMark ahead_;
};

class Light : public Component {
    COMPONENT(Light)
public:
    bool Ticks() const override { return false; }
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f; // full cone angle, degrees
    bool shadows = true;    // directional lights: the strongest one with shadows casts them

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reserve() override;

private:
    friend class EnabledList<Light>;
    AheadMark ahead_;
};

// A lens flare over a bright light: its colour and brightness; shown while enabled.
class LensFlare : public Component {
    COMPONENT(LensFlare)
public:
    bool Ticks() const override { return false; }
    Color color = Color::White();
    float brightness = 1.f;
};

// Scene-wide look: ambient, fog, sky, and the weather's marks on the world:
// wet ground that mirrors the sky, snow cover on what faces up, how strongly
// the sun's shadows show (overcast skies soften them) and the exposure the
// tone curve applies.
struct RenderSettings {
    static inline float wetness = 0.f;        // 0..1
    static inline float snowCover = 0.f;      // 0..1
    static inline float shadowStrength = 1.f; // 0..1
    static inline float exposure = 1.f;
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    static inline bool fog = false;
    static inline Color fogColor{0.7f, 0.7f, 0.75f, 1};
    static inline float fogDensity = 0.01f;
    static inline MaterialPtr skybox; // "_Rotation" (degrees), "_Exposure", color = tint
};

// Graphics quality 0 low, 1 medium, 2 high.
struct QualitySettings {
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    // The frame rate (30 or 60) the window holds by scaling the 3D view down
    // to half the screen (FrameGovernor); 0: not governed, the view at its
    // quality's own scale.
    static inline int governedFrameRate = 0;
};
