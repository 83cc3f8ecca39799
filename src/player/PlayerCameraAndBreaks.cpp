// Crashes with traffic, the stop cameras and zoom-outs, the commercial break.
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdService.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/VehicleCamera.h"
#include "player/PlayerScript.h"
#include <cmath>

namespace {
struct ZoomRow {
    float start, end, height;
};
// Chase camera by bus: start and end follow distance of the zoom-out, height.
constexpr ZoomRow kZoom[] = {{12, 14, 4.0f}, {13, 15, 4.3f},    {15, 17, 4.5f}, {15, 17, 4.5f},
                             {12, 14, 4.0f}, {13, 15.5f, 4.5f}, {15, 17, 4.5f}};

Ref<VehicleCamera> Chase() {
    auto gs = GameplayScript::instance;
    return gs ? gs->ChaseCamera() : Ref<VehicleCamera>();
}

void SetLens(bool on) {
    auto gs = GameplayScript::instance;
    if (gs && gs->DriveCameraView)
        if (auto cam = gs->DriveCameraView->GetComponentInChildren<Camera>(true))
            cam->SetEnabled(on);
}
} // namespace

void PlayerScript::OnCollisionEnter(const Collision& collision) {
    StartCoroutine(Crash(collision.gameObject));
}

Routine PlayerScript::Crash(Ref<GameObject> other) {
    if (!CanCollid || !other || !other->CompareTag("TrafficVehicle")) co_return;
    CanCollid = false;
    Log::Info("Hit Traffic Vehicle");
    if (other->childCount() > 1) other->GetChild(1)->SetActive(true);
    if (auto gp = GpSoundManager::instance; gp && gp->TrafficHorn) gp->TrafficHorn->Play();
    co_await WaitForSeconds{0.55f};
    if (auto own = GetComponent<AudioSource>(); own && !trafficHitSound.empty()) {
        own->clip = trafficHitSound[size_t(Random::Range(0, int(trafficHitSound.size())))];
        own->Play();
    }
    co_await WaitForSeconds{2.5f};
    CanCollid = true;
}

void PlayerScript::CameraZoomIn() {
    SetLens(false);
    if (BusCameraOnPick) BusCameraOnPick->SetActive(true);
}

void PlayerScript::CameraZoomOnRefill() {
    SetLens(false);
    if (BusCameraOnRefill) BusCameraOnRefill->SetActive(true);
    Log::Info("RefillAnimation");
}

void PlayerScript::ZoomOutCamAccordingVehicleIndex() {
    auto gs = GameplayScript::instance;
    if (!gs) return;
    for (size_t i = 0; i < gs->TotalCars.size(); ++i)
        if (gs->TotalCars[i] && gs->TotalCars[i]->activeInHierarchy()) {
            StartCoroutine(CameraZoomOut(int(i)));
            return;
        }
}

Routine PlayerScript::ZoomTo(float from, float to, float height, bool setHeight) {
    float t = 0.f;
    while (true) {
        t += 0.5f * Time::deltaTime;
        float u = Mathf::Clamp01(t);
        if (auto cam = Chase()) {
            cam->followDistance = from + u * (to - from);
            if (setHeight) cam->followHeight = height;
        }
        ResetCamera();
        if (t > 1.f) co_return;
        co_await NextFrame{};
    }
}

Routine PlayerScript::CameraZoomOut(int carIndex) {
    if (carIndex < 0 || carIndex >= int(std::size(kZoom))) co_return;
    const ZoomRow& r = kZoom[carIndex];
    co_await ZoomTo(r.start, r.end, r.height, true);
}

Routine PlayerScript::CameraZoomOut() {
    return ZoomTo(14.f, 16.f, 0.f, false);
}

Routine PlayerScript::CameraZoomAfterRefill() {
    SetLens(true);
    Log::Info("CameraZoomOnRefill");
    float t = 0.f;
    while (true) {
        t += 0.5f * Time::deltaTime;
        if (auto cam = Chase()) cam->followDistance = 11.f + 4.f * Mathf::Clamp01(t);
        co_await NextFrame{};
        if (t > 1.f) {
            UnFreezePlayer();
            if (auto gs = GameplayScript::instance; gs && gs->DrivingControls)
                gs->DrivingControls->SetActive(true);
            ResetCamera();
            co_return;
        }
    }
}

Routine PlayerScript::CameraZoomWithInitAfterRefill() {
    auto gs = GameplayScript::instance;
    if (gs && gs->LoadingAdPanel) gs->LoadingAdPanel->SetActive(true);
    co_await WaitForSecondsRealtime{0.5f};
    AdService::Get().ShowInterstitial();
    co_await WaitForSecondsRealtime{0.5f};
    if (gs && gs->LoadingAdPanel) gs->LoadingAdPanel->SetActive(false);
    SetLens(true);
    Log::Info("CameraZoomOnRefill");
    float t = 0.f;
    while (true) {
        t += 0.5f * Time::deltaTime;
        if (auto cam = Chase()) cam->followDistance = 11.f + 4.55f * Mathf::Clamp01(t);
        co_await NextFrame{};
        if (t > 1.f) {
            UnFreezePlayer();
            if (gs) {
                gs->CanvasOnDrop();
                if (gs->DriveCameraView)
                    gs->DriveCameraView->transform().SetRotation(Quat::identity);
            }
            co_return;
        }
    }
}

void PlayerScript::ResetCamera() {
    auto cam = Chase();
    if (!cam) return;
    cam->ResetOrbit(); // the drag orbits the rig, so the lens pose alone would keep it
    if (!cam->lens) return;
    cam->lens->transform().localPosition = {0, 0, 0};
    cam->lens->transform().localRotation = Quat::identity;
}

void PlayerScript::StartCountdown() {
    StartCoroutine(Countdown());
}
void PlayerScript::ShowInterstitialInGameplay() {
    StartCountdown();
}

Routine PlayerScript::Countdown() {
    currentTime = countdownDuration;
    if (CommercialBreakPanel) CommercialBreakPanel->SetActive(true);
    auto gp = GpSoundManager::instance;
    if (gp && gp->Beep) gp->Beep->Play();
    while (currentTime > 0.f) {
        currentTime -= Time::deltaTime;
        if (Fillbar) Fillbar->SetFillAmount(currentTime / countdownDuration);
        // The last whole second stays up until the break ends: 5, 4, 3, 2, 1.
        if (countdownText && currentTime > 0.f)
            countdownText->text = std::to_string(int(std::ceil(currentTime)));
        co_await NextFrame{};
    }
    if (gp && gp->Beep) gp->Beep->Stop();
    AdService::Get().ShowInterstitial();
    co_await WaitForSecondsRealtime{0.5f};
    if (Fillbar) Fillbar->SetFillAmount(0.f);
    if (countdownText) countdownText->text = "";
    if (CommercialBreakPanel) CommercialBreakPanel->SetActive(false);
}

void PlayerScript::LoadItem() {
    if (!Goods.empty() && Goods[0]) Goods[0]->SetActive(true);
    StartCoroutine([](PlayerScript* self) -> Routine {
        co_await NextFrame{};
        self->MoveAgain();
        Log::Info("BoxPicked");
    }(this));
}
