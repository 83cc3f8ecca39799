#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Transform;

// A walking controller driven by a move vector: it turns the character to
// face where it walks (at most turnSpeed degrees per second) and animates a
// walk on `model` (a bob and a sway whose pace follows the move). It does
// not move the character: the navigation agent does.
class ThirdPersonCharacter : public Behaviour {
    COMPONENT(ThirdPersonCharacter)
public:
    Ref<Transform> model;    // the visual root that bobs; unset: no animation
    float turnSpeed = 360.f; // degrees per second
    float stepsPerMetre = 1.6f;
    float bobHeight = 0.06f;
    float swayDegrees = 4.f;

    // `move` is a velocity on the ground plane (longer than 1 is clamped).
    void Move(Vector3 move, bool crouch = false, bool jump = false);
    float forwardAmount() const { return forwardAmount_; }
    float walkPhase() const { return phase_; }

protected:
    void OnDisable() override;

private:
    void Pose(float amount);
    float forwardAmount_ = 0.f;
    float phase_ = 0.f;
};
