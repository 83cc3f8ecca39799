#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <functional>

// How well tyres hold on the scene's ground: a factor on a vehicle's tyre
// grip at a wheel's contact point (1 = dry asphalt), the surface's there times
// the weather's. One per scene, on any object; without one, or without a
// surface function, every surface grips as dry asphalt.
class SurfaceGrip : public Behaviour {
    COMPONENT(SurfaceGrip)
public:
    // The last enabled one, null when none is.
    static inline Ref<SurfaceGrip> active;

    std::function<float(Vector3 worldPoint)> surfaceAt;
    float weather = 1.f; // rain and snow lower it

    // The factor at a point, for the active grip (1 without one).
    static float At(Vector3 worldPoint);

protected:
    void OnEnable() override { active = self<SurfaceGrip>(); }
    void OnDisable() override;
};
