#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

class CameraDragArea;
struct DragEventData;

// Turns its camera left and right while the player drags on the driving
// controls' drag area (the cabin view's look-around), and springs back to
// straight ahead 2 s after the drag ends.
class SmoothCameraRotation : public Behaviour {
    COMPONENT(SmoothCameraRotation)
public:
    Ref<CameraDragArea> dragArea;
    float rotationSpeed = 2.f; // degrees per pixel of drag
    float smoothTime = 0.1f;
    Vector2 rotationLimits{-90.f, 90.f};
    float targetRotationY = 0.f, currentRotationY = 0.f, rotationVelocity = 0.f;
    Quaternion initialLocalRotation = Quat::identity;
    bool isDragging = false;

    void ResetRotation();
    void OnDrag(const DragEventData& data);
    void OnEndDrag();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine SpringBack();
    Coroutine pendingReset_;
    bool hasPending_ = false;
};
