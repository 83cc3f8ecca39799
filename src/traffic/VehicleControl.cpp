/*
 * Moves a car in fixed steps by setting its transform directly: the driver component supplies
 * steer, throttle and brake, Drive turns them into a speed and a heading, and the resulting speed
 * is reported back to the driver.
 */
#include "traffic/VehicleControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIVehicle.h"
#include <cmath>

void VehicleControl::Start() {
    driver_ = GetComponent<AIVehicle>();
    body_ = GetComponent<Rigidbody>();
}

void VehicleControl::FixedUpdate() {
    AIVehicle* driver = driver_.get();
    if (!driver) return;
    const float dt = Time::fixedDeltaTime;
    switch (driver->vehicleStatus) {
    case VehicleStatus::AI:
        if (driver->Asleep()) return; // at rest until it wakes
        Drive(driver->AISteer, driver->AIAccel, driver->AIBrake, dt);
        break;
    case VehicleStatus::EmptyOn:
        Drive(0.f, 0.f, false, dt);
        break;
    default:
        return;
    }
    driver->vehicleSpeed = std::fabs(speed) * 2.7f;
}

void VehicleControl::Drive(float steer, float throttle, bool brake, float dt) {
    if (brake) {
        speed = Mathf::MoveTowards(speed, 0.f, brakeDecel * dt);
    } else {
        float want = Mathf::Clamp(throttle, -1.f, 1.f) * topSpeed;
        // No throttle: engine braking at the same rate.
        speed = Mathf::MoveTowards(speed, want, acceleration * dt);
    }
    if (const Rigidbody* body = body_.get()) speed *= 1.f / (1.f + dt * body->drag);
    // A car this slow stands still, and returning here means steering can't turn it on the spot.
    if (std::fabs(speed) < 1e-4f) {
        speed = 0.f;
        return;
    }
    Transform& t = transform();
    Vector3 at;
    Quaternion facing;
    t.GetPositionAndRotation(at, facing);
    // Yaw grows with speed and shrinks with wheelbase; in reverse the negative speed swings the
    // heading the other way.
    float yawRate = speed / wheelbase *
                    std::tan(Mathf::Clamp(steer, -1.f, 1.f) * maxSteerAngle * Mathf::Deg2Rad);
    Quaternion rot = Quat::AngleAxis(yawRate * dt * Mathf::Rad2Deg, Vec3::up) * facing;
    Vector3 fwd = rot * Vec3::forward;
    // Flattened so a pitched car still covers speed x dt along the ground and keeps its height
    // here.
    fwd.y = 0.f;
    t.SetPositionAndRotation(at + glm::normalize(fwd) * speed * dt, rot);
}
