// The mission triggers: pick-up, fuel stop, checkpoints, final stop, ad points.
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelChildRoles.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/VehicleController.h"
#include "player/Checkpoint.h"
#include "player/PlayerScript.h"

namespace {
// The tag of the trigger the bus enters selects a sequence in TriggerRoutine. Pick-up, fuel stop
// and finish begin with HoldBus, which freezes the bus on the trigger, then switch the trigger off
// and run through timed waits and a screen fade. MoveAgain releases the bus after a pick-up or
// refuel, while the finish keeps it held and completes the level. Checkpoints are passed without
// stopping, and TempLoc remembers the latest one for Spawn. Pick draws a random entry for their
// sounds and effects, or null from an empty list.
template <class T> const T* Pick(const std::vector<T>& list) {
    return list.empty() ? nullptr : &list[size_t(Random::Range(0, int(list.size())))];
}
} // namespace

void PlayerScript::Start() {
    auto gs = GameplayScript::instance;
    if (!gs) return;
    if (gs->Player) Player = &gs->Player->transform();
    // Until a checkpoint is passed, Spawn puts the bus back at the level's start point.
    if (const LevelDataScript* level = gs->Run().Level()) TempLoc = level->StartPoint;
}

void PlayerScript::OnTriggerEnter(Collider& other) {
    StartCoroutine(TriggerRoutine(Ref<GameObject>(other.gameObject())));
}

// The trigger is tested again before each tag because the awaited sequences last several seconds,
// and the object may be gone when they return.
Routine PlayerScript::TriggerRoutine(Ref<GameObject> trigger) {
    if (trigger && trigger->CompareTag("PickPoint")) co_await PickUp(trigger);
    if (trigger && trigger->CompareTag("checkpoint")) PassCheckpoint(*trigger);
    if (trigger && trigger->CompareTag("Fuel")) co_await FuelStop(trigger);
    if (trigger && trigger->CompareTag("Finish")) co_await Finish(trigger);
    if (trigger && trigger->CompareTag("ShowAd")) {
        trigger->SetActive(false);
        StartCountdown();
    }
}

void PlayerScript::HoldBus(GameObject& trigger) {
    if (auto gp = GpSoundManager::instance; gp && gp->Checkpoint) gp->Checkpoint->Play();
    if (auto gs = GameplayScript::instance) gs->ShowDrivingHud(false);
    Transform& bus = transform();
    // Made kinematic before it is moved, so physics forces no longer push the bus while it stands
    // at the stop. UnFreezePlayer undoes this.
    if (auto body = GetComponent<Rigidbody>()) body->isKinematic = true;
    Vector3 p = trigger.transform().position();
    // Only the ground position comes from the trigger; the height stays the bus's own. A bus at
    // (10, 0.4, 50) entering a trigger at (12, 2, 55) lands on (12, 0.4, 55), neither lifted nor
    // sunk.
    bus.SetPosition({p.x, bus.position().y, p.z});
    bus.SetRotation(trigger.transform().rotation());
    if (auto v = GetComponent<VehicleController>()) v->ResetSpeed();
}

// The counterpart of HoldBus: the body goes back to physics, the HUD returns and the stop camera
// ends before the zoom-out starts. The zoom runs as its own coroutine, so this returns without
// waiting for it.
void PlayerScript::MoveAgain() {
    UnFreezePlayer();
    if (auto gs = GameplayScript::instance) {
        gs->ShowDrivingHud(true);
        gs->Director().EndStop();
    }
    ZoomOutCamAccordingVehicleIndex();
}

void PlayerScript::UnFreezePlayer() {
    if (auto body = GetComponent<Rigidbody>()) body->isKinematic = false;
}

// The stop group (the trigger's parent) holds the stop's people.
void PlayerScript::StopGroupChild(GameObject& trigger, bool on) {
    GameObject* group = trigger.parent();
    if (group && group->childCount() > StopGroupChild::People)
        group->GetChild(StopGroupChild::People)->SetActive(on);
    else
        Log::Warning("stop '" + trigger.name + "' has no people group");
}

// The bus leaves 3.5 + 1.2 = 4.7 seconds after it was held. The people are hidden and the goods
// shown 1.2 seconds into the fade, which is lifted only after MoveAgain has run.
Routine PlayerScript::PickUp(Ref<GameObject> trigger) {
    HoldBus(*trigger);
    CameraZoomIn();
    trigger->SetActive(false);
    // Runs beside this routine, one second into the stop; the waits below don't depend on it.
    Invoke([this] { ShowinterstitialForPick(); }, 1.f);
    auto gs = GameplayScript::instance;
    co_await WaitForSeconds{3.5f};
    if (gs) gs->ShowFade(true);
    co_await WaitForSeconds{1.2f};
    if (trigger) StopGroupChild(*trigger, false);
    if (gs) gs->Objectives().ActiveNextArrows();
    ItemsPickedByLevel();
    co_await WaitForSeconds{0.5f};
    if (trigger) StopGroupChild(*trigger, false);
}

void PlayerScript::ItemsPickedByLevel() {
    auto gs = GameplayScript::instance;
    int index = gs ? gs->Run().levelIndex : -1;
    // Goods are matched to levels by index, for the first five levels at most. With three goods,
    // level index 2 shows the third and index 3 shows none; without a GameplayScript the index is
    // -1 and none is shown either. The bus is released in every case.
    if (index >= 0 && index <= 4 && index < int(Goods.size()))
        SetActive(Goods[size_t(index)], true);
    MoveAgain();
    if (gs) gs->ShowFade(false);
}

Routine PlayerScript::FuelStop(Ref<GameObject> trigger) {
    HoldBus(*trigger);
    CameraZoomOnRefill();
    trigger->SetActive(false);
    auto gs = GameplayScript::instance;
    co_await WaitForSeconds{3.5f};
    if (gs) gs->ShowFade(true);
    co_await WaitForSeconds{1.2f};
    if (trigger) StopGroupChild(*trigger, false);
    co_await WaitForSeconds{0.5f};
    if (gs) gs->ShowFade(false);
    if (RefillImage) RefillImage->gameObject()->SetActive(true);
    // Hands the stop over to Update, which fills the gauge and then releases the bus. This routine
    // never calls MoveAgain itself.
    refill = true;
    if (gs) gs->Objectives().ActiveNextArrowsAfterFuel();
}

void PlayerScript::Update() {
    if (!refill || !RefillImage) return;
    // At 0.09 a second an empty gauge needs about 10.6 seconds to reach the 0.95 that counts as
    // full. Clearing refill then keeps MoveAgain from running again on the next frame.
    RefillImage->SetFillAmount(RefillImage->fillAmount() + 0.09f * Time::deltaTime);
    if (RefillImage->fillAmount() >= 0.95f) {
        RefillImage->gameObject()->SetActive(false);
        MoveAgain();
        refill = false;
    }
}

// Complete comes 0.2 + 1.2 + 2 + 6 = 9.4 seconds after the bus is held. Unlike at the pick-up, the
// stop's people are switched on here, as the goods disappear from the bus.
Routine PlayerScript::Finish(Ref<GameObject> trigger) {
    HoldBus(*trigger);
    trigger->SetActive(false);
    auto gs = GameplayScript::instance;
    co_await WaitForSeconds{0.2f};
    if (gs) gs->ShowFade(true);
    co_await WaitForSeconds{1.2f};
    for (auto& g : Goods) SetActive(g, false);
    if (gs) gs->ShowFade(false);
    if (trigger) StopGroupChild(*trigger, true);
    if (gs) gs->Director().SetViewCamera(false);
    if (gameObject()->childCount() > BusChild::FinishView)
        gameObject()->GetChild(BusChild::FinishView)->SetActive(true);
    co_await WaitForSeconds{2.f};
    if (gs) gs->ShowCompleteBanner();
    co_await WaitForSeconds{6.f};
    Complete();
}

void PlayerScript::Complete() {
    if (auto gs = GameplayScript::instance) gs->Lifecycle().GameComplete();
    if (auto sm = SoundManager::instance; sm && sm->MusicSound) sm->MusicSound->Stop();
}

void PlayerScript::ShowinterstitialForPick() {
    if (auto gs = GameplayScript::instance) gs->Navigation().ShowInterstitialDuringGameplay();
}

void PlayerScript::PassCheckpoint(GameObject& trigger) {
    Log::Info("Checkpoint");
    // Another enter event from the same trigger now matches no tag, so one checkpoint can't
    // advance count twice.
    trigger.tag = "Untagged";
    if (const AudioClipPtr* chime = Pick(checkpointSounds); chime && audioSource) {
        audioSource->PlayOneShot(*chime);
        // The spoken line starts 0.2 seconds after the chime, and only if a chime was played.
        StartCoroutine(DialogAfter(0.2f));
    }
    if (const Ref<GameObject>* burst = Pick(checkpointParticles); burst && *burst) {
        Vector3 at = trigger.transform().position() + Vector3(0, 4, 0);
        GameObject::Instantiate(burst->get(), at, Quat::identity, gameObject());
    }
    // Still usable after the trigger is switched off below, since an inactive object keeps its
    // transform.
    TempLoc = &trigger.transform();
    trigger.SetActive(false);
    int next = count + 1;
    auto list = Checkpoint::instance;
    // Checkpoints are opened one at a time: passing with count at 0 activates entry 1. After the
    // last one, next equals the list's size and nothing more is switched on.
    if (list && next < int(list->checkpoints.size()) && list->checkpoints[size_t(next)])
        list->checkpoints[size_t(next)]->gameObject()->SetActive(true);
    count = next;
}

Routine PlayerScript::DialogAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    if (const AudioClipPtr* line = Pick(dialogClips); line && audioSource)
        audioSource->PlayOneShot(*line);
}

void PlayerScript::Spawn() {
    if (!TempLoc) return;
    // Set down 2 units above the saved point, so the bus drops onto the road instead of starting
    // inside it.
    transform().SetPosition(TempLoc->position() + Vector3(0, 2, 0));
    transform().SetRotation(TempLoc->localRotation());
}
