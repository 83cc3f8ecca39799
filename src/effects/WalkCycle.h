#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Swings a person's legs and arms in step with how fast its object moves
// over the ground, and lets them hang still when it stands.
class WalkCycle : public Behaviour {
    COMPONENT(WalkCycle)
public:
    Ref<Transform> legL, legR, armL, armR;
    float stride = 1.5f; // metres per full cycle (two steps)
    float swing = 30.f;  // degrees at a full walk

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 last_{0.f};
    float phase_ = 0.f, amount_ = 0.f;
};
