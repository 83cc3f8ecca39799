/*
 * Computes the pose of the camera rig once per frame, after the vehicle has moved. LateUpdate
 * calls Place, which picks the vehicle, handles the hood view directly, and otherwise smooths
 * heading and height, applies the orbit angles and adds the offset from Sway. The flag placed_
 * links the rest: Snap and OnEnable clear it, and the next LateUpdate then jumps to the wanted
 * pose and restarts the sway history.
 */
#include "platform/vehicle/VehicleCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"

// Snaps as well, so the view cuts to its new place instead of gliding there.
void VehicleCamera::ChangeCamera() {
    cameraMode = (cameraMode + 1) % viewCount;
    Snap();
}

void VehicleCamera::ResetOrbit() {
    orbitX = 0.f;
    orbitY = 0.f;
}

void VehicleCamera::OnDrag(Vector2 delta) {
    // Wraps into -180 to 180: at 170, a drag of 80 pixels adds 20 and gives 190, which becomes
    // -170.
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

void VehicleCamera::Sway(Vector3 carPos, float carYaw, float dt, bool snap) {
    if (snap || dt <= 0.f) {
        lastPos_ = carPos;
        lastYaw_ = carYaw;
        velocity_ = accel_ = sway_ = Vector3(0, 0, 0);
        turnRate_ = roll_ = 0.f;
        return;
    }
    // The vehicle's velocity and acceleration, filtered: frame steps are noisy.
    float k = Mathf::Clamp01(lagDamping * dt);
    Vector3 v = (carPos - lastPos_) / dt;
    // Vertical motion is dropped, so bumps and slopes do not push the camera.
    v.y = 0.f;
    accel_ = Vec3::Lerp(accel_, (v - velocity_) / dt, k);
    velocity_ = v;
    lastPos_ = carPos;
    // DeltaAngle takes the short way round, so crossing from 179 to -179 degrees counts as 2
    // degrees and not as 358.
    float rate = Mathf::DeltaAngle(lastYaw_, carYaw) / dt;
    lastYaw_ = carYaw;
    turnRate_ = Mathf::Lerp(turnRate_, rate, k);
    // Pushed against the acceleration: back when pulling away, out of a turn.
    Vector3 wanted = -accel_ * accelerationLag;
    float len = glm::length(wanted);
    // Shortens the push but keeps its direction. By default 4 m/s^2 gives 0.2 m, and the limit of
    // 1.6 m is reached at 32 m/s^2.
    if (len > maxLag) wanted *= maxLag / len;
    sway_ = Vec3::Lerp(sway_, wanted, k);
    roll_ = Mathf::Clamp(turnRate_ * rollPerTurnRate, -maxRoll, maxRoll);
}

void VehicleCamera::Place(float dt, bool snap) {
    VehicleController* v = target ? target.get() : VehicleController::activePlayerVehicle.get();
    if (!v) return;
    Transform& car = v->transform();
    Transform& rig = transform();
    Vector3 carPos = car.position();
    Vector3 fwd = car.forward();
    float carYaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;

    // This view is fixed to the vehicle and returns before Sway, so the sway history goes stale
    // meanwhile. The Snap in ChangeCamera restarts it on leaving.
    if (cameraMode == Hood) {
        rig.SetPosition(car.TransformPoint(hoodOffset));
        rig.SetRotation(car.rotation() * Quat::Euler(orbitY, orbitX, 0));
        return;
    }
    const bool high = cameraMode == High;
    float distance = high ? followDistance * highDistanceScale : followDistance;
    float height = high ? followHeight * highHeightScale : followHeight;
    float wantedHeight = carPos.y + height;
    Sway(carPos, carYaw, dt, snap);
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
    // The orbit keeps its radius: at distance 14 and orbitY 60 the rig is 7 m away horizontally
    // and about 12.1 m higher.
    float across = distance * std::cos(pitch);
    Vector3 pos = carPos - Vector3(std::sin(yaw), 0, std::cos(yaw)) * across;
    pos.y = height_ + distance * std::sin(pitch);
    pos += sway_;
    rig.SetPosition(pos);
    Vector3 ahead = high ? Vector3(std::sin(yaw), 0, std::cos(yaw)) * highLookAhead : Vector3(0);
    Vector3 look = carPos + ahead + Vector3(0, lookAtHeight, 0) - pos;
    // Banked into the turn: a right turn tips the horizon to the left.
    if (glm::length(look) > 1e-4f)
        rig.SetRotation(Quat::LookRotation(look) * Quat::Euler(0, 0, -roll_));
}
