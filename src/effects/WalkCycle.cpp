/*
 * Derives the limb swing from the ground distance covered since the last frame, so the legs keep
 * pace with the actual movement.
 */
#include "effects/WalkCycle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void WalkCycle::Start() {
    last_ = transform().position();
}

void WalkCycle::LateUpdate() {
    const float dt = Time::deltaTime;
    // Leaves before dividing by a zero time step.
    if (dt <= 0.f) return;
    Vector3 p = transform().position();
    float moved = glm::length(Vector2(p.x - last_.x, p.z - last_.z));
    last_ = p;
    if (moved > 2.f) moved = 0.f; // placed, not walked
    const float speed = moved / dt;
    // Full swing is reached at 1.2 m/s, faded in over a quarter second.
    amount_ = Mathf::MoveTowards(amount_, Mathf::Clamp01(speed / 1.2f), dt * 4.f);
    // With a stride of 1.5, moving 0.75 m advances half a cycle.
    phase_ = std::fmod(phase_ + moved / stride * 2.f * Mathf::PI, 2.f * Mathf::PI);
    const float a = std::sin(phase_) * swing * amount_;
    if (legL) legL->SetLocalRotation(Quat::Euler(a, 0, 0));
    if (legR) legR->SetLocalRotation(Quat::Euler(-a, 0, 0));
    if (armL) armL->SetLocalRotation(Quat::Euler(-a * 0.8f, 0, 0));
    if (armR) armR->SetLocalRotation(Quat::Euler(a * 0.8f, 0, 0));
}
