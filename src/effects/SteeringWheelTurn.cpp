#include "effects/SteeringWheelTurn.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

float SteeringWheelTurn::WheelAngle() const {
    return vehicle ? vehicle->steerAngle * ratio : 0.f;
}

void SteeringWheelTurn::LateUpdate() {
    // A right turn turns the rim clockwise as the driver sees it.
    transform().SetLocalRotation(rest * Quat::Euler(0, WheelAngle(), 0));
}
