#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// Showroom camera: drifts slowly around the vehicle shown; one finger's
// horizontal swipe sets the orbit speed and direction.
class CameraMove : public Behaviour {
    COMPONENT(CameraMove)
public:
    float cameraRotateSpeed = 5.f; // orbit degrees per frame for a full-strength drag
    Ref<Transform> vehicleRoot;
    float x = 0.f; // current orbit step, degrees per frame

protected:
    void Update() override;
};
