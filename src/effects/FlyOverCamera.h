#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// A camera circling slowly round a target, looking at a point beside it: the
// developer's view of a scene's world.
class FlyOverCamera : public Behaviour {
    COMPONENT(FlyOverCamera)
public:
    Ref<Transform> target;
    Vector3 lookOffset{0, 0, 0}; // world offset of the looked-at point from the target
    float radius = 50.f;
    float height = 30.f;
    float angle = 225.f; // degrees clockwise from +Z, seen from the target
    float degreesPerSecond = 2.f;

    void Place();

protected:
    void Start() override { Place(); }
    void LateUpdate() override;
};
