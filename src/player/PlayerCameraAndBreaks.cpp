// Crashes with traffic, the stop cameras and zoom-outs, the commercial break.
#include "app/BusCatalogue.h"
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelChildRoles.h"
#include "gameplay/LevelOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdService.h"
#include "platform/ui/Graphic.h"
#include "player/PlayerScript.h"
#include <cmath>

namespace {
// Camera moves are passed to the level's CameraDirector, which Director() looks up on each call
// and returns as null when no GameplayScript is running, so the callers test it first. Anything
// that takes time is a coroutine: the crash, the zooms and the countdown that leads into an
// interstitial. Both after-refill routines wait for their zoom to end before they free the bus.
CameraDirector* Director() {
    auto gs = GameplayScript::instance;
    return gs ? &gs->Director() : nullptr;
}
} // namespace

void PlayerScript::OnCollisionEnter(const Collision& collision) {
    StartCoroutine(Crash(collision.gameObject));
}

// One crash plays at a time. CanCollid stays false for 0.55 + 2.5 = 3.05 seconds, and a hit within
// that time returns at the first line with no sound or marker. The horn comes first and the bus's
// own hit sound follows 0.55 seconds later.
Routine PlayerScript::Crash(Ref<GameObject> other) {
    if (!CanCollid || !other || !other->CompareTag("TrafficVehicle")) co_return;
    CanCollid = false;
    Log::Info("Hit Traffic Vehicle");
    // The marker is found by its position among the car's children, so a car with too few of them
    // goes without one.
    if (other->childCount() > TrafficCarChild::CrashMarker)
        other->GetChild(TrafficCarChild::CrashMarker)->SetActive(true);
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
    if (auto d = Director()) d->ShowStopCamera(CameraDirector::StopCamera::Pick);
}

void PlayerScript::CameraZoomOnRefill() {
    if (auto d = Director()) d->ShowStopCamera(CameraDirector::StopCamera::Refill);
    Log::Info("RefillAnimation");
}

void PlayerScript::ZoomOutCamAccordingVehicleIndex() {
    if (auto d = Director()) StartCoroutine(d->ZoomOutToBus());
}

Routine PlayerScript::CameraZoomOut(int carIndex) {
    auto d = Director();
    if (!d || carIndex < 0 || carIndex >= kBusCount) co_return;
    const BusProfile& bus = BusAt(carIndex);
    co_await d->ZoomTo(bus.zoomFrom, bus.zoomTo, bus.followHeight);
}

// Not a coroutine itself: it hands back the director's routine for the caller to run, or an empty
// Routine when there is no director.
Routine PlayerScript::CameraZoomOut() {
    auto d = Director();
    if (!d) return Routine();
    return d->ZoomTo(14.f, 16.f);
}

Routine PlayerScript::CameraZoomAfterRefill() {
    auto d = Director();
    if (!d) co_return;
    d->SetViewCamera(true);
    Log::Info("CameraZoomOnRefill");
    // Awaited, so the bus stays kinematic and the driving controls stay away until the zoom has
    // finished.
    co_await d->ZoomTo(11.f, 15.f, {}, false);
    UnFreezePlayer();
    if (auto gs = GameplayScript::instance) gs->ShowDrivingControls(true);
    ResetCamera();
}

Routine PlayerScript::CameraZoomWithInitAfterRefill() {
    auto gs = GameplayScript::instance;
    if (gs) gs->ShowWaitingPanel(true);
    co_await WaitForSecondsRealtime{0.5f};
    AdService::Get().ShowInterstitial();
    co_await WaitForSecondsRealtime{0.5f};
    if (gs) gs->ShowWaitingPanel(false);
    auto d = Director();
    if (!d) co_return;
    d->SetViewCamera(true);
    Log::Info("CameraZoomOnRefill");
    co_await d->ZoomTo(11.f, 15.55f, {}, false);
    UnFreezePlayer();
    if (gs) gs->Options().CanvasOnDrop();
    d->LevelView();
}

void PlayerScript::ResetCamera() {
    if (auto d = Director()) d->Reset();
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
    // The bar shows the share of time left: with a duration of 5 and 2.5 seconds to go it stands
    // at 0.5 while the text reads 3. A duration of zero skips the loop, so nothing is divided by
    // it and the interstitial follows at once.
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
    // The object is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own frame, while captures live in the lambda, a temporary that is gone by the time the
    // next frame resumes the body.
    StartCoroutine([](PlayerScript* self) -> Routine {
        co_await NextFrame{};
        self->MoveAgain();
        Log::Info("BoxPicked");
    }(this));
}
