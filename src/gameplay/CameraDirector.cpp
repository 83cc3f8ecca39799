/*
 * Switches between the chase, cabin and stop views through the controller and bus handed over by
 * Bind, which has to come first. The chase side works on the controller's rig, while the cabin and
 * stop cameras belong to the bus. Whether the cabin is on is kept in the controller's options,
 * where InCabin reads it, so other code sees the same state.
 */
#include "gameplay/CameraDirector.h"
#include "app/BusCatalogue.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleCamera.h"
#include "player/PlayerScript.h"

void CameraDirector::Bind(GameplayScript& controller, Ref<PlayerScript> bus,
                          const BusProfile& profile) {
    controller_ = Ref<GameplayScript>(&controller);
    bus_ = bus;
    // Kept by address, so the profile must stay alive as long as this object uses it.
    profile_ = &profile;
}

Ref<VehicleCamera> CameraDirector::Chase() const {
    return controller_ ? controller_->ChaseCamera() : Ref<VehicleCamera>();
}

void CameraDirector::FitChaseToBus() {
    auto cam = Chase();
    if (!cam || !profile_) return;
    cam->cameraMode = VehicleCamera::Chase; // also after an obstacle moved it on
    cam->followDistance = profile_->followDistance;
    cam->followHeight = profile_->followHeight;
}

void CameraDirector::SnapChase() {
    if (auto cam = Chase()) cam->Snap();
}

void CameraDirector::ZoomBy(float step) {
    if (auto cam = Chase())
        cam->followDistance = Mathf::Clamp(cam->followDistance + step, 8.f, 30.f);
}

void CameraDirector::SetFarClip(float distance) {
    if (controller_ && controller_->DriveCameraView)
        if (auto cam = controller_->DriveCameraView->GetComponentInChildren<Camera>(true))
            cam->farClipPlane = distance;
}

void CameraDirector::Reset() {
    auto cam = Chase();
    if (!cam) return;
    cam->ResetOrbit(); // the drag orbits the rig, so the lens pose alone would keep it
    if (!cam->lens) return;
    cam->lens->transform().SetLocalPosition({0, 0, 0});
    cam->lens->transform().SetLocalRotation(Quat::identity);
}

// t grows by 0.5 per second. From 10 to 20, one second gives t = 0.5 and a distance of 15. The
// first step is taken before any wait, and because u is clamped the last one lands exactly on
// `to`.
Routine CameraDirector::ZoomTo(float from, float to, std::optional<float> height, bool straighten) {
    float t = 0.f;
    while (true) {
        t += 0.5f * Time::deltaTime;
        float u = Mathf::Clamp01(t);
        if (auto cam = Chase()) {
            cam->followDistance = from + u * (to - from);
            if (height) cam->followHeight = *height;
        }
        if (straighten) Reset();
        if (t > 1.f) co_return;
        co_await NextFrame{};
    }
}

Routine CameraDirector::ZoomOutToBus() {
    // Without a profile there are no distances to zoom between, so the routine returned is empty.
    if (!profile_) return Routine();
    return ZoomTo(profile_->zoomFrom, profile_->zoomTo, profile_->followHeight);
}

bool CameraDirector::InCabin() const {
    return controller_ && controller_->Options().InteriorCamera;
}

void CameraDirector::ShowCabin(bool on) {
    if (bus_) {
        SetActive(bus_->InteriorCamera, on);
        SetActive(bus_->DriverWithSteering, on);
        // The two driver models are exchanged, so one replaces the other as the view changes.
        SetActive(bus_->DriverWithoutStreeing, !on);
        SetActive(bus_->Streeing, !on);
    }
    SetLens(!on);
    if (auto cam = Chase()) cam->ResetOrbit();
    if (controller_) controller_->Options().InteriorCamera = on;
}

void CameraDirector::NextView() {
    if (!controller_) return;
    // The old index decides the step: 0 becomes 1 and opens the cabin, while 1 becomes 2 briefly
    // and is set back to 0 with the chase view.
    int old = controller_->Options().Cameraindex++;
    if (old == 0) {
        Log::Info("CheckCamIndex" + std::to_string(controller_->Options().Cameraindex));
        ShowCabin(true);
    } else if (old == 1) {
        ShowCabin(false);
        // Also drops any distance set with ZoomBy, since the profile's values are written again.
        FitChaseToBus();
        controller_->Options().Cameraindex = 0;
    }
}

void CameraDirector::SetLens(bool on) {
    if (!controller_ || !controller_->DriveCameraLens) return;
    GameObject& lens = *controller_->DriveCameraLens;
    // Camera and listener switch together, so the lens neither draws nor hears while it is off.
    if (auto cam = lens.GetComponentInChildren<Camera>(true)) cam->SetEnabled(on);
    if (auto ears = lens.GetComponentInChildren<AudioListener>(true)) ears->SetEnabled(on);
}

void CameraDirector::SetViewCamera(bool on) {
    if (controller_ && controller_->DriveCameraView)
        if (auto cam = controller_->DriveCameraView->GetComponentInChildren<Camera>(true))
            cam->SetEnabled(on);
}

void CameraDirector::LevelView() {
    if (controller_ && controller_->DriveCameraView)
        controller_->DriveCameraView->transform().SetRotation(Quat::identity);
}

void CameraDirector::ShowStopCamera(StopCamera which) {
    SetViewCamera(false);
    if (!bus_) return;
    const Ref<GameObject>& cam = which == StopCamera::Pick     ? bus_->BusCameraOnPick
                                 : which == StopCamera::Refill ? bus_->BusCameraOnRefill
                                                               : bus_->BusCameraOnDrop;
    SetActive(cam, true);
}

// Which stop camera was shown is not remembered, so all three are switched off.
void CameraDirector::EndStop() {
    LevelView();
    SetViewCamera(true);
    if (!bus_) return;
    SetActive(bus_->BusCameraOnPick, false);
    SetActive(bus_->BusCameraOnDrop, false);
    SetActive(bus_->BusCameraOnRefill, false);
}
