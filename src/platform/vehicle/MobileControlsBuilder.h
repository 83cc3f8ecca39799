#pragma once
#include "platform/core/Ref.h"

class GameObject;
class VehicleCamera;

// The standard layout of the on-screen driving controls on a 1920 x 1080
// reference canvas: "MobileControls" with "DragArea" (full screen, behind),
// "TouchButtons/SteerLeft|SteerRight", "SteeringWheel", and
// "Pedals/Gas|Brake|Handbrake".
struct MobileControlsBuilder {
    static GameObject* Build(Ref<VehicleCamera> camera, GameObject* parent = nullptr);
};
