#pragma once
#include "platform/core/Component.h"

class AIVehicle;
class Rigidbody;

// The traffic drive: a kinematic single-track model, cheap enough for many
// cars. Every fixed step while the driver is AI it takes AISteer as the
// steering, AIAccel as the throttle (a fraction of topSpeed, negative =
// reverse), AIBrake as the brake, applies the body's drag, moves the
// kinematic body along the ground plane and writes vehicleSpeed back as
// the speed in units per second times 2.7. With EmptyOn the inputs are zero.
class VehicleControl : public Behaviour {
    COMPONENT(VehicleControl)
public:
    float topSpeed = 14.f;    // units per second at full throttle
    float acceleration = 4.f; // units per second squared towards the throttle's speed
    float brakeDecel = 12.f;  // units per second squared under the brake
    float wheelbase = 2.6f;
    float maxSteerAngle = 35.f; // degrees at full steering
    float speed = 0.f;          // signed, along the car's forward axis

    // One drive step of dt seconds with the given inputs.
    void Drive(float steer, float throttle, bool brake, float dt);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<AIVehicle> driver_;
    Ref<Rigidbody> body_;
};
