#include "platform/vehicle/VehicleCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"

void VehicleCamera::ChangeCamera() {
    cameraMode = (cameraMode + 1) % viewCount;
    Snap();
}

void VehicleCamera::ResetOrbit() {
    orbitX = 0.f;
    orbitY = 0.f;
}

void VehicleCamera::OnDrag(Vector2 delta) {
    orbitX = Mathf::Repeat(orbitX + delta.x * orbitSpeed + 180.f, 360.f) - 180.f;
    orbitY = Mathf::Clamp(orbitY - delta.y * orbitSpeed, minOrbitY, maxOrbitY);
}

void VehicleCamera::Snap() {
    placed_ = false;
}

Ref<Camera> VehicleCamera::lensCamera() const {
    return lens ? lens->GetComponent<Camera>() : Ref<Camera>();
}

void VehicleCamera::OnEnable() {
    placed_ = false;
}

void VehicleCamera::LateUpdate() {
    Place(Time::deltaTime, !placed_);
    placed_ = true;
}

void VehicleCamera::Place(float dt, bool snap) {
    VehicleController* v = target ? target.get() : VehicleController::activePlayerVehicle.get();
    if (!v) return;
    Transform& car = v->transform();
    Transform& rig = transform();
    Vector3 carPos = car.position();
    Vector3 fwd = car.forward();
    float carYaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;

    if (cameraMode == Hood) {
        rig.SetPosition(car.TransformPoint(hoodOffset));
        rig.SetRotation(car.rotation() * Quat::Euler(orbitY, orbitX, 0));
        return;
    }
    float distance = cameraMode == High ? followDistance * 0.8f : followDistance;
    float height = cameraMode == High ? followHeight * 3.f : followHeight;
    float wantedHeight = carPos.y + height;
    if (snap) {
        yaw_ = carYaw;
        height_ = wantedHeight;
    } else {
        yaw_ = Mathf::LerpAngle(yaw_, carYaw, rotationDamping * dt);
        height_ = Mathf::Lerp(height_, wantedHeight, heightDamping * dt);
    }
    // Orbit: turn around the vehicle, then raise along a circle over it.
    float yaw = (yaw_ + orbitX) * Mathf::Deg2Rad;
    float pitch = orbitY * Mathf::Deg2Rad;
    float across = distance * std::cos(pitch);
    Vector3 pos = carPos - Vector3(std::sin(yaw), 0, std::cos(yaw)) * across;
    pos.y = height_ + distance * std::sin(pitch);
    rig.SetPosition(pos);
    Vector3 look = carPos + Vector3(0, lookAtHeight, 0) - pos;
    if (glm::length(look) > 1e-4f) rig.SetRotation(Quat::LookRotation(look));
}
