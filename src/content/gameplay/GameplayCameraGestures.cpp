#include "content/Layers.h"
#include "content/gameplay/GameplayUi.h"
#include "effects/PinchAndZoom.h"
#include "effects/SideCameraScript.h"
#include "effects/SmoothCameraRotation.h"
#include "gameplay/GameplayScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/CameraDragArea.h"
#include "platform/vehicle/VehicleCamera.h"
#include "player/PlayerScript.h"

namespace GameplayUi {
void BindCameraGestures(GameplayScript& gs, GameObject* controls) {
    GameObject* area = controls->FindChild("DragArea");
    Ref<CameraDragArea> drag = area ? area->GetComponent<CameraDragArea>() : Ref<CameraDragArea>();
    // Looking around the cabin: a third of a degree per reference pixel.
    for (auto& bus : gs.TotalCars)
        if (auto ps = bus ? bus->GetComponent<PlayerScript>() : Ref<PlayerScript>();
            ps && ps->InteriorCamera) {
            auto* look = ps->InteriorCamera->AddComponent<SmoothCameraRotation>();
            look->dragArea = drag;
            look->rotationSpeed = 0.35f;
        }
    if (area) area->AddComponent<PinchAndZoomBusGame>();

    Ref<VehicleCamera> chase = gs.ChaseCamera();
    if (!chase || !gs.DriveCameraView) return;
    // The wheel (up: closer) and a pinch set the follow distance, 8 to 30 m.
    auto* zoom = gs.DriveCameraRig->AddComponent<PinchAndZoom>();
    zoom->chaseCamera = chase;
    zoom->MouseZoomSpeed = -1.5f;
    zoom->TouchZoomSpeed = 0.0004f;
    zoom->ZoomMinBound = 8.f;
    zoom->ZoomMaxBound = 30.f;
    // The lens's bumper: it meets the see-through scenery (tree crowns).
    GameObject* bumper = GameObject::Create("CameraBumper", gs.DriveCameraView.get());
    bumper->layer = Layers::CameraVolume;
    auto* ball = bumper->AddComponent<SphereCollider>();
    ball->isTrigger = true;
    ball->radius = 0.6f;
    bumper->AddComponent<Rigidbody>()->isKinematic = true;
    bumper->AddComponent<SideCameraScript>()->chaseCamera = chase;
}
} // namespace GameplayUi
