#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <vector>

// Flies its object (a cut-scene camera) through `path` in `duration`
// seconds, easing in and out, looking at the matching point of `lookAt`.
class CameraFlight : public Behaviour {
    COMPONENT(CameraFlight)
public:
    std::vector<Vector3> path, lookAt; // at least one point each
    float duration = 10.f;

    // Where the flight is `t` seconds in: the eye, and the point looked at.
    Vector3 EyeAt(float t) const;
    Vector3 TargetAt(float t) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    float time_ = 0.f;
};
