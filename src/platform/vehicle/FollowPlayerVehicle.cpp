/*
 * Copies the position only, and leaves the object where it was while no player vehicle is active.
 */
#include "platform/vehicle/FollowPlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

void FollowPlayerVehicle::LateUpdate() {
    if (Ref<VehicleController> v = VehicleController::activePlayerVehicle)
        transform().SetPosition(v->transform().position());
}
