#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class VehicleController;

// Turns a steering wheel model about its own axis (local Y) with the wheels
// of the vehicle: `ratio` degrees of the wheel per degree at the road wheels.
class SteeringWheelTurn : public Behaviour {
    COMPONENT(SteeringWheelTurn)
public:
    Ref<VehicleController> vehicle;
    float ratio = 12.f;
    Quaternion rest = Quat::identity; // the wheel's tilt at rest

    float WheelAngle() const; // degrees, + to the right

protected:
    void LateUpdate() override;
};
