/*
 * Turns drag events into a target yaw, which Update eases the camera towards, on top of the pose
 * captured in Start. A drag cancels a waiting spring-back and the end of a drag schedules a new
 * one, so one at most is pending. hasPending_ records whether pendingReset_ may still be stopped.
 */
#include "effects/SmoothCameraRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/CameraDragArea.h"
#include <cstdio>

void SmoothCameraRotation::Awake() {
    // Subscribed once; the handlers act only while this component is enabled
    // on an active object, which is what subscribing on enable would give.
    if (!dragArea) return;
    Ref<SmoothCameraRotation> me = self<SmoothCameraRotation>();
    // The listener stays subscribed while the component is off, hence the tests on each call.
    dragArea->onDrag.AddListener([me](const DragEventData& d) {
        if (me && me->isActiveAndEnabled()) me->OnDrag(d);
    });
    dragArea->onEndDrag.AddListener([me] {
        if (me && me->isActiveAndEnabled()) me->OnEndDrag();
    });
}

void SmoothCameraRotation::Start() {
    // The camera's configured pose is the straight-ahead one.
    initialLocalRotation = transform().localRotation();
    targetRotationY = currentRotationY = 0.f;
}

void SmoothCameraRotation::OnDisable() {
    if (hasPending_) StopCoroutine(pendingReset_);
    hasPending_ = false;
    // The end of a drag is ignored while disabled, so the flag would otherwise stay set and block
    // a later spring-back.
    isDragging = false;
}

void SmoothCameraRotation::ResetRotation() {
    targetRotationY = 0.f;
    rotationVelocity = 0.f;
}

void SmoothCameraRotation::OnDrag(const DragEventData& data) {
    isDragging = true;
    if (hasPending_) StopCoroutine(pendingReset_);
    hasPending_ = false;
    float amount = data.delta.x * rotationSpeed;
    // With a speed of 2, a 10-pixel drag adds 20 degrees; from 80 that makes 100, held at the
    // limit of 90.
    targetRotationY = Mathf::Clamp(targetRotationY + amount, rotationLimits.x, rotationLimits.y);
    char line[128];
    std::snprintf(line, sizeof line, "Delta X: %g, Rotation Amount: %g, Target Y: %g",
                  double(data.delta.x), double(amount), double(targetRotationY));
    Log::Info(line);
}

void SmoothCameraRotation::OnEndDrag() {
    isDragging = false;
    if (targetRotationY == 0.f) return;
    if (hasPending_) StopCoroutine(pendingReset_);
    pendingReset_ = StartCoroutine(SpringBack());
    hasPending_ = true;
}

Routine SmoothCameraRotation::SpringBack() {
    co_await WaitForSeconds{2.f};
    if (!isDragging) ResetRotation();
    hasPending_ = false;
}

void SmoothCameraRotation::Update() {
    // The goal is current plus the shortest difference, so the smoothing does not go the long way
    // round.
    float d = Mathf::DeltaAngle(currentRotationY, targetRotationY);
    currentRotationY = Mathf::SmoothDamp(currentRotationY, currentRotationY + d, rotationVelocity,
                                         smoothTime, Time::deltaTime);
    transform().SetLocalRotation(initialLocalRotation * Quat::Euler(0, currentRotationY, 0));
}
