// The dashboard: hold-to-start, engine switch, seat belt, indicators, horns,
// handbrake, gauges, respawn and the rewarded-video gate of a level.
#include "gameplay/GameplayDashboard.h"
#include "app/Interstitial.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"

namespace {
// An empty reference gives an empty result, so callers need a single test for both a missing
// object and a missing animator.
Ref<Animator> AnimatorOf(const Ref<GameObject>& g) {
    return g ? g->GetComponent<Animator>() : Ref<Animator>();
}
} // namespace

void GameplayDashboard::DrainGauges() {
    if (HealthFillbar)
        HealthFillbar->SetFillAmount(HealthFillbar->fillAmount() - 0.002f * Time::deltaTime);
    if (FuelFillbar)
        FuelFillbar->SetFillAmount(FuelFillbar->fillAmount() - 0.002f * Time::deltaTime);
}

void GameplayDashboard::Tick() {
    if (isHolding) {
        // Summed in double with a microsecond's grace, so that 96 frames of
        // 1/60 s make the 1.6 s (a float sum falls short and takes a 97th).
        heldSeconds += Time::deltaTime;
        timer = float(heldSeconds);
        if (heldSeconds + 1e-6 >= holdTime) {
            ActiveEngine();
            if (auto gp = GpSoundManager::instance; gp && gp->EngineSound2)
                gp->EngineSound2->Stop();
            // Ends the hold once the engine has started, so the next Tick does not start it again
            // while the button is still pressed.
            isHolding = false;
        }
    }
    // Runs on every Tick, since the steering input has to be followed even when nothing is held.
    CheckIndicatorsOnSteerInput();
}

// Starts a new hold from zero. The button's own animation is frozen at the end of its period while
// the two fill bars run; StopHolding does the reverse.
void GameplayDashboard::StartHolding() {
    isHolding = true;
    timer = 0.f;
    heldSeconds = 0.0;
    if (auto a = AnimatorOf(StartEnginebtn)) {
        a->SetTime(a->period);
        a->speed = 0.f;
    }
    for (auto* bar : {&Fillbar1, &Fillbar2})
        if (auto a = AnimatorOf(*bar)) {
            a->speed = 1.f;
            a->SetEnabled(true);
        }
    if (auto gp = GpSoundManager::instance; gp && gp->EngineSound2) gp->EngineSound2->Play();
}

// Throws away a partial hold: released after 1.5 s of the required 1.6, the next press counts from
// zero again. The bars are rewound and stopped here, which is why StartHolding just has to set
// them running.
void GameplayDashboard::StopHolding() {
    isHolding = false;
    timer = 0.f;
    heldSeconds = 0.0;
    if (auto a = AnimatorOf(StartEnginebtn)) {
        a->speed = 1.f;
        a->SetTime(0.f);
    }
    for (auto* bar : {&Fillbar1, &Fillbar2})
        if (auto a = AnimatorOf(*bar)) {
            a->SetTime(0.f);
            a->speed = 0.f;
        }
    if (auto gp = GpSoundManager::instance; gp && gp->EngineSound2) gp->EngineSound2->Stop();
}

// Puts the level into its driving state, reached from Tick when the hold is complete.
// IndicatorsCheck lets the steering work the blinkers from now on, and TimerStart is also what
// ForHazardLight looks at before handing the blinkers back to the steering.
void GameplayDashboard::ActiveEngine() {
    Log::Info("Start Engine Clicked");
    SetActive(StartPanel, false);
    SetActive(gs().DrivingControls, true);
    IndicatorsCheck = true;
    if (auto v = gs().PlayerVehicle()) v->StartEngine();
    rigidBodyInterpolate();
    SetActive(gs().MinimapCanvas, true);
    StartCoroutine(MusicAfter(1.5f));
    gs().Lifecycle().TimerStart = true;
}

Routine GameplayDashboard::MusicAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    if (auto sm = SoundManager::instance; sm && sm->MusicSound) sm->MusicSound->Play();
}

void GameplayDashboard::OnEngineChange() {
    SoundManager::Click();
    // The first press finds 0 and goes on to start the engine; the presses after it find a higher
    // count and do no more than click.
    if (Engineindex++ != 0) return;
    if (EngineSound) EngineSound->Play();
    EngineOn();
    IndicatorsCheck = true;
}

void GameplayDashboard::EngineOn() {
    if (auto v = VehicleController::activePlayerVehicle) v->StartEngine();
    if (EngineBtn) EngineBtn->SetInteger("Engine", 0);
}

void GameplayDashboard::EngineOff() {
    if (auto v = VehicleController::activePlayerVehicle) v->KillEngine();
}

// Seatbeltindex holds the state before the press: 0 is unfastened, 1 is fastened. The button's
// parts are looked up once and may each be missing, so every use below is guarded.
void GameplayDashboard::SeatbeltBtn() {
    SoundManager::Click();
    int old = Seatbeltindex++;
    GameObject* button = WearSeatBeltBtn ? WearSeatBeltBtn->gameObject() : nullptr;
    auto image = button ? button->GetComponent<Image>() : Ref<Image>();
    auto pulse = button ? button->GetComponent<Animator>() : Ref<Animator>();
    GameObject* hint = button && button->childCount() > 0 ? button->GetChild(0) : nullptr;
    auto reminder = Fastenseatbelt ? Fastenseatbelt->gameObject() : nullptr;
    if (old == 0) {
        if (image) image->sprite = SeatbeltOn;
        if (pulse) pulse->SetEnabled(false);
        // The animator stops wherever it happens to be, so the scale is put back to normal by
        // hand.
        if (button) button->transform().SetLocalScale({1, 1, 1});
        if (reminder) reminder->SetActive(false);
        if (hint) hint->SetActive(false);
        // The saved flag separates the first fastening, which shows the reward text and sets the
        // flag, from later ones, including those in later sessions.
        if (SavedState::Seatbelt.Get() != 0) {
            if (WarningText) WarningText->text = BeltOnAgain;
        } else {
            if (WarningText) WarningText->text = BeltRewarded;
            SavedState::Seatbelt.Set(1);
        }
    } else if (old == 1) {
        if (image) image->sprite = SeatbeltOff;
        if (pulse) pulse->SetEnabled(true);
        if (hint) hint->SetActive(true);
        if (WarningText) WarningText->text = BeltMustBeWorn;
        if (reminder) reminder->SetActive(true);
        // The increment above made this 2; back at 0, the next press fastens the belt again.
        Seatbeltindex = 0;
    }
}

// A turn lights its own blinker; the straight band switches the automatic ones
// off and keeps the one a button chose, which the bus's lamps then show too.
void GameplayDashboard::CheckIndicatorsOnSteerInput() {
    // Off while the hazard lights are on, so that their state is not overwritten on the next Tick.
    if (!IndicatorsCheck) return;
    auto v = VehicleController::activePlayerVehicle;
    if (!v) return;
    float s = v->steerInput;
    if (s > 0.5f) {
        // Turning past the threshold also forgets the button's choice, so the blinker goes out
        // when the wheel straightens. For example, with Left chosen, a steer of 0.7 shows Right,
        // and a return to 0.2 shows Off.
        chosenIndicator = IndicatorState::Off;
        v->indicatorState = IndicatorState::Off;
        v->indicatorState = IndicatorState::Right;
        SetActive(RightBlinker, true);
    } else {
        v->indicatorState = IndicatorState::Off;
        if (s < -0.5f) {
            chosenIndicator = IndicatorState::Off;
            v->indicatorState = IndicatorState::Left;
            SetActive(LeftBlinker, true);
        } else {
            // Steering from -0.5 to 0.5, both ends included, counts as straight.
            v->indicatorState = chosenIndicator;
            SetActive(RightBlinker, chosenIndicator == IndicatorState::Right);
            SetActive(LeftBlinker, chosenIndicator == IndicatorState::Left);
        }
    }
}

// An indicator button switches its side on, or off when it was on.
void GameplayDashboard::ChooseIndicator(IndicatorState side) {
    SoundManager::Click();
    // Pressing Left while Right is chosen changes straight to Left. The vehicle's own lamps are
    // not touched here; they follow in CheckIndicatorsOnSteerInput when the steering is in the
    // straight band.
    chosenIndicator = chosenIndicator == side ? IndicatorState::Off : side;
    SetActive(LeftBlinker, chosenIndicator == IndicatorState::Left);
    SetActive(RightBlinker, chosenIndicator == IndicatorState::Right);
}

void GameplayDashboard::OnLeftIndicator() {
    ChooseIndicator(IndicatorState::Left);
}

void GameplayDashboard::OnRightIndicator() {
    ChooseIndicator(IndicatorState::Right);
}

void GameplayDashboard::OnDisableIndicators() {
    // The choice has to go as well as the vehicle's state, or the next steering check would light
    // the same side again.
    chosenIndicator = IndicatorState::Off;
    if (auto v = VehicleController::activePlayerVehicle) v->indicatorState = IndicatorState::Off;
}

// The hazard button toggles all four indicators and its dashboard lamp.
void GameplayDashboard::ForHazardLight() {
    SoundManager::Click();
    auto v = gs().PlayerVehicle();
    if (!v) return;
    bool on = v->indicatorState != IndicatorState::All;
    // Steering control stops while all four lamps flash. It resumes on switching off if TimerStart
    // is set, so before that the blinkers stay out of the steering's hands.
    IndicatorsCheck = !on && gs().Lifecycle().TimerStart;
    v->indicatorState = on ? IndicatorState::All : IndicatorState::Off;
    SetActive(HazardLights, on);
}

void GameplayDashboard::BusHornBtn(int index) {
    if (index < 0 || index >= int(BusHorns.size())) {
        Log::Warning("no horn " + std::to_string(index));
        return;
    }
    if (BusHorn) BusHorn->clip = BusHorns[size_t(index)];
    // These two horns can be locked, and an active first child of the button is the lock. A locked
    // horn asks for the reward and returns without sounding; once the lock is hidden, the next
    // press plays it.
    if (index == 1 || index == 2) {
        const Ref<GameObject>& btn = index < int(BusHornBtnIndex.size())
                                         ? BusHornBtnIndex[size_t(index)]
                                         : Ref<GameObject>();
        GameObject* lock = btn && btn->childCount() > 0 ? btn->GetChild(0) : nullptr;
        if (lock && lock->activeInHierarchy()) {
            RewardedGate([this, index] { index == 1 ? GiveHornReward1() : GiveHornReward2(); },
                         true);
            return;
        }
    }
    if (BusHorn) BusHorn->Play();
}

// Hiding the lock is the whole unlocking, because BusHornBtn reads the lock's visibility and keeps
// no separate flag.
void GameplayDashboard::GiveHornReward1() {
    if (BusHornBtnIndex.size() > 1 && BusHornBtnIndex[1] && BusHornBtnIndex[1]->childCount() > 0)
        BusHornBtnIndex[1]->GetChild(0)->SetActive(false);
}

void GameplayDashboard::GiveHornReward2() {
    if (BusHornBtnIndex.size() > 2 && BusHornBtnIndex[2] && BusHornBtnIndex[2]->childCount() > 0)
        BusHornBtnIndex[2]->GetChild(0)->SetActive(false);
}

// Strong damping holds the body while the handbrake is down, and the vehicle's speed is reset as
// well.
void GameplayDashboard::HandBreakDown() {
    if (auto body = gs().PlayerBody()) {
        body->drag = 10.f;
        body->angularDrag = 10.f;
    }
    if (auto v = gs().PlayerVehicle()) v->ResetSpeed();
}

void GameplayDashboard::HandBreakUp() {
    if (auto body = gs().PlayerBody()) {
        // Fixed values are written, not the ones from before the brake, so a different drag set
        // elsewhere is lost after one use of the handbrake.
        body->drag = 0.01f;
        body->angularDrag = 0.01f;
    }
}

void GameplayDashboard::UsePlayerHealth() {
    if (HealthFillbar)
        HealthFillbar->SetFillAmount(HealthFillbar->fillAmount() + 0.01f * Time::deltaTime);
}

void GameplayDashboard::UseFuel() {
    if (FuelFillbar)
        FuelFillbar->SetFillAmount(FuelFillbar->fillAmount() + 0.01f * Time::deltaTime);
}

void GameplayDashboard::ShowRewardAdOnRespawnVehicle() {
    RewardedGate([this] { RespawnVehicle(); });
}

void GameplayDashboard::RespawnVehicle() {
    // Interpolation is off before the move, so the body is not drawn sliding from its old place to
    // the new one. It comes back after 2 s, when the spawn has settled.
    if (auto body = gs().PlayerBody()) body->interpolation = RigidbodyInterpolation::None;
    if (auto ps = PlayerScript::instance) ps->Spawn();
    StartCoroutine(InterpolateAfter(2.f));
}

void GameplayDashboard::LowBeamsOn() {
    if (auto v = gs().PlayerVehicle()) v->lowBeamHeadLightsOn = true;
}

Routine GameplayDashboard::InterpolateAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    rigidBodyInterpolate();
}

void GameplayDashboard::rigidBodyInterpolate() {
    if (auto body = gs().PlayerBody()) body->interpolation = RigidbodyInterpolation::Interpolate;
}

// Runs onSuccess through the ad service. Without a connection the callback is dropped and a notice
// is shown instead. `silent` leaves out the click for callers that have already made their own
// sound or want none.
void GameplayDashboard::RewardedGate(std::function<void()> onSuccess, bool silent) {
    if (!silent) SoundManager::Click();
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        NoInternet();
        return;
    }
    // The failure callback holds `this`, as do the rewards passed in from this class, so the
    // dashboard must outlive a pending ad.
    AdService::Get().ShowRewarded(std::move(onSuccess), [this] { RewardNotAvailable(); });
}

void GameplayDashboard::NoInternet() {
    StartCoroutine(ShowForSeconds(internetpanel, 2.f));
}
void GameplayDashboard::RewardNotAvailable() {
    StartCoroutine(ShowForSeconds(adnotavailpanel, 2.f));
}

// Lets the player close the notices before their 2 s are over, together with those of the results
// screen.
void GameplayDashboard::NetPanelsOff() {
    SoundManager::Click();
    SetActive(internetpanel, false);
    SetActive(adnotavailpanel, false);
    gs().Results().HideNotices();
}

// Low beam, then both beams, then off; the status image is green with both
// beams, yellow with the low beam only, white when off.
void GameplayDashboard::HeadLightsBtn() {
    SoundManager::Click();
    auto v = gs().PlayerVehicle();
    if (!v) return;
    // The high beam is tested only once the low beam is on, so a call to LowBeamsOn counts as the
    // first step and the next press adds the high beam.
    if (!v->lowBeamHeadLightsOn) {
        v->lowBeamHeadLightsOn = true;
    } else if (!v->highBeamHeadLightsOn) {
        v->highBeamHeadLightsOn = true;
    } else {
        v->lowBeamHeadLightsOn = v->highBeamHeadLightsOn = false;
    }
    // The high beam is tested first because the low beam is on with it and would otherwise give
    // yellow.
    if (HeadlightStatus)
        HeadlightStatus->color = v->highBeamHeadLightsOn  ? Color(0, 1, 0)
                                 : v->lowBeamHeadLightsOn ? Color(1, 235 / 255.f, 4 / 255.f)
                                                          : Color::White();
}
