#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rigidbody;

// Leans a vehicle's body model on its springs: out of a turn with the
// sideways acceleration, nose down when braking and up when pulling away.
// It sits on the body model (a child of the vehicle) and tilts only that.
class BodyRoll : public Behaviour {
    COMPONENT(BodyRoll)
public:
    Ref<Rigidbody> body;         // the vehicle's
    float rollPerAccel = 0.7f;   // degrees per m/s^2 sideways
    float pitchPerAccel = 0.35f; // degrees per m/s^2 along
    float maxRoll = 4.5f, maxPitch = 2.5f;
    float response = 5.f; // 1/s

    float rollAngle() const { return roll_; }   // + leans to the right
    float pitchAngle() const { return pitch_; } // + nose down

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 lastVelocity_{0, 0, 0};
    float roll_ = 0.f, pitch_ = 0.f;
    Quaternion rest_ = Quat::identity;
};
