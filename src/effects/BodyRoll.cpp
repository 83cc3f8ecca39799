#include "effects/BodyRoll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void BodyRoll::Start() {
    rest_ = transform().localRotation();
    if (body) lastVelocity_ = body->velocity();
}

void BodyRoll::LateUpdate() {
    float dt = Time::deltaTime;
    if (!body || dt <= 0.f) return;
    Vector3 v = body->velocity();
    Vector3 a = (v - lastVelocity_) / dt;
    lastVelocity_ = v;
    Transform& car = body->transform();
    float side = glm::dot(a, car.right()), along = glm::dot(a, car.forward());
    // The body leans away from where the turn pulls it: a pull to the left
    // (a left turn) leans it to the right.
    float wantRoll = Mathf::Clamp(-side * rollPerAccel, -maxRoll, maxRoll);
    float wantPitch = Mathf::Clamp(-along * pitchPerAccel, -maxPitch, maxPitch);
    float k = Mathf::Clamp01(response * dt);
    roll_ = Mathf::Lerp(roll_, wantRoll, k);
    pitch_ = Mathf::Lerp(pitch_, wantPitch, k);
    // Left-handed, Y up: +X turns the nose down, -Z dips the right side.
    transform().SetLocalRotation(rest_ * Quat::Euler(pitch_, 0, -roll_));
}
