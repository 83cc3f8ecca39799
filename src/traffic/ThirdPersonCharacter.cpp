/*
 * Move turns the character toward the horizontal part of the move vector and advances the walk
 * phase by its clamped length; Pose then writes the model's local height and tilt outright.
 */
#include "traffic/ThirdPersonCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include <cmath>

void ThirdPersonCharacter::Move(Vector3 move, bool, bool) {
    move.y = 0.f;
    float amount = glm::length(move);
    if (amount > 1.f) move /= amount, amount = 1.f;
    forwardAmount_ = amount;
    Transform& t = transform();
    if (amount > 0.01f) {
        const Quaternion want = Quat::LookRotation(move / amount);
        t.SetRotation(Quat::RotateTowards(t.rotation(), want, turnSpeed * Time::deltaTime));
        // Two steps per stride, one bob per step.
        phase_ = std::fmod(phase_ + amount * 2.f * stepsPerMetre * Time::deltaTime * Mathf::PI,
                           2.f * Mathf::PI);
    }
    Pose(amount);
}

void ThirdPersonCharacter::Pose(float amount) {
    if (!model) return;
    // The bob takes |sin| and peaks twice per phase cycle; the sway keeps the sign and leans once
    // each way.
    const float s = std::sin(phase_);
    Vector3 p = model->localPosition();
    p.y = bobHeight * std::abs(s) * amount;
    model->SetLocalPosition(p);
    model->SetLocalRotation(Quat::Euler(0.f, 0.f, swayDegrees * s * amount));
}

void ThirdPersonCharacter::OnDisable() {
    // Zero amount puts the model upright at local height 0; the phase is kept.
    forwardAmount_ = 0.f;
    Pose(0.f);
}
