// Set-up, start, frame tick and the two endings of a level run.
#include "app/Interstitial.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/CityStartTargets.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"
#include <cmath>

using namespace SavedState;

// Carries one level run from set-up to its ending. Awake and OnEnable prepare the scene, then
// Start resolves the stored mode, bus and level into `run`, activates that bus and hands over to
// ActivateLevel, which places it at the level's start. Update then drains the gauges and counts
// GameTime down while TimerStart holds, and handles the engine button's hold and the indicators on
// every frame. A countdown that runs out leads to GameOver, while GameComplete pays the reward,
// unlocks progress and starts the result sequence. The small getters at the top return an empty
// Ref when their object is not set, so callers test the result before using it.
Ref<VehicleController> GameplayScript::PlayerVehicle() const {
    return Player ? Player->GetComponent<VehicleController>() : Ref<VehicleController>();
}

Ref<Rigidbody> GameplayScript::PlayerBody() const {
    return Player ? Player->GetComponent<Rigidbody>() : Ref<Rigidbody>();
}

Ref<VehicleCamera> GameplayScript::ChaseCamera() const {
    return DriveCameraRig ? DriveCameraRig->GetComponent<VehicleCamera>() : Ref<VehicleCamera>();
}

Ref<MobileControls> GameplayScript::Controls() const {
    return DrivingControls ? DrivingControls->GetComponentInChildren<MobileControls>(true)
                           : Ref<MobileControls>();
}

void GameplayScript::SetBodyKinematic(bool on) {
    if (auto body = PlayerBody()) body->isKinematic = on;
}

// The weather index is loaded here because Start reads it again to decide on the headlights.
void GameplayScript::Awake() {
    instance = self<GameplayScript>();
    SetActive(Environment, true);
    weatherindex = SavedState::Weather.Get();
    Weather(weatherindex);
}

void GameplayScript::OnEnable() {
    // The time scale is global, so a value of 0 left by a pause would otherwise freeze the scaled
    // clocks of this run.
    Time::timeScale = 1.f;
    Screen::sleepTimeout = NeverSleep;
}

void GameplayScript::Start() {
    HighwayCurrentLevelindex = LevelIndexHighway.Get();
    Log::Info("HighwayCurrentLevelindex:" + std::to_string(HighwayCurrentLevelindex));

    // Must come before the car lookup: it brings VehicleIndex into the range of TotalCars, and
    // everything below works from `run`.
    ResolveRun();
    if (!TotalCars.empty()) {
        Player = TotalCars[size_t(VehicleIndex)];
        SetActive(Player, true);
    }
    // Player has to be assigned by now, as the director is bound to that bus's PlayerScript.
    director.Bind(*this, Player ? Player->GetComponent<PlayerScript>() : Ref<PlayerScript>(),
                  run.Bus());
    CamPositionAccordingVehicle();

    if (const ModeRow* row = run.Row()) {
        if (row->startLog) Log::Info(row->startLog);
        ActivateLevel();
    }

    // At night the bus drives with its low beams on.
    if (weatherindex == 4)
        if (auto v = PlayerVehicle()) v->lowBeamHeadLightsOn = true;

    GameQuality(QualityIndex.Get());
    GameControls(ControlIndex.Get());

    AdService::Get().HideAllBanners();
    AdService::Get().ShowBanner(1);
    AdService::Get().ShowBanner(2);
}

// The run is resolved once: the stored mode, bus and level, checked against
// what this scene holds.
void GameplayScript::ResolveRun() {
    run = LevelRun{};
    VehicleIndex = Vehicle.Get();
    if (!TotalCars.empty() && (VehicleIndex < 0 || VehicleIndex >= int(TotalCars.size()))) {
        // A stored bus this scene does not have: drive the first one.
        Log::Warning("Vehicle " + std::to_string(VehicleIndex) +
                     " is not in this scene; using bus 0");
        VehicleIndex = 0;
    }
    run.busIndex = VehicleIndex;
    run.bus = &BusAt(VehicleIndex);
    run.mode = StoredMode();
    // Without a stored mode the run keeps its bus but gets no level list.
    if (!run.mode) return;
    // A reference to the member, so the assignment below also updates the per-mode field that
    // other methods read through LevelIndexOf.
    int& index = LevelIndexOf(*run.mode);
    index = Mode(*run.mode).keys.levelIndex.Get();
    run.levels = &LevelsOf(*run.mode);
    run.levelIndex = index;
}

std::vector<LevelDataScript>& GameplayScript::LevelsOf(GameMode mode) {
    switch (mode) {
    case GameMode::Offroad:
        return GameLevelOffroadMode;
    case GameMode::Highway:
        return GameLevelHighwayMode;
    case GameMode::City:
        break;
    }
    // City leaves the switch and lands here, so a value outside the enum also gets the city list.
    // LevelIndexOf must pair its fields with the same modes.
    return GameLevelCityMode;
}

int& GameplayScript::LevelIndexOf(GameMode mode) {
    switch (mode) {
    case GameMode::Offroad:
        return LevelIndexOffroadMode;
    case GameMode::Highway:
        return LevelIndexHighwayMode;
    case GameMode::City:
        break;
    }
    return LevelIndexCityMode;
}

void GameplayScript::ActivateLevel() {
    const LevelDataScript* level = run.Level();
    const int index = run.levelIndex;
    // Leaving here skips the placement, the level time and the gear indicator as well.
    if (!level || !level->StartPoint) {
        Log::Warning("Level index " + std::to_string(index) + " is not in this scene");
        return;
    }
    Transform& start = *level->StartPoint;
    auto minimap = [&] {
        Ref<GameObject> marker = GameObject::FindWithTag("PlayerMinimap");
        if (MapRoutes && marker) MapRoutes->SetStartingPoint(&marker->transform());
        auto targets = CityStartTargets::instance;
        // A level without an entry in StartTargets leaves the map's destination as it was.
        if (MapRoutes && targets && index < int(targets->StartTargets.size()) &&
            targets->StartTargets[size_t(index)])
            MapRoutes->SetDestinationPoint(&targets->StartTargets[size_t(index)]->transform());
    };
    // The mode's row decides whether the route is set before or after the bus is moved; exactly
    // one of the two calls runs.
    const bool minimapFirst = run.Row()->minimapFirst;
    if (minimapFirst) {
        minimap();
        Log::Info("Level Index " + std::string(run.Row()->title) + ":" + std::to_string(index));
    }
    if (LevelNumText) LevelNumText->text = std::to_string(index + 1);
    // A LevelTime of zero or less keeps the GameTime already set.
    if (level->LevelTime > 0.f) GameTime = level->LevelTime;
    if (Transform* group = start.parent()) group->gameObject()->SetActive(true);
    if (Player) {
        Player->transform().SetPosition(start.position());
        Player->transform().SetRotation(start.rotation());
        director.SnapChase();
    }
    if (!minimapFirst) minimap();
    StartCoroutine(GearIndicator());
}

Routine GameplayScript::GearIndicator() {
    co_await WaitForSeconds{0.5f};
    if (Gearup && Gearup->childCount() > 0) Gearup->GetChild(0)->SetActive(true);
    if (Geardown && Geardown->childCount() > 0) Geardown->GetChild(0)->SetActive(false);
}

void GameplayScript::Update() {
    // The angle comes from total time rather than a running sum: at 100 s it is 60.
    if (RenderSettings::skybox)
        RenderSettings::skybox->SetFloat("_Rotation", 0.6f * float(Time::time));
    if (TimerStart) {
        // At 0.002 per second a full gauge of 1 lasts 500 seconds of game time.
        if (HealthFillbar)
            HealthFillbar->SetFillAmount(HealthFillbar->fillAmount() - 0.002f * Time::deltaTime);
        if (FuelFillbar)
            FuelFillbar->SetFillAmount(FuelFillbar->fillAmount() - 0.002f * Time::deltaTime);
        if (RunLevelTimer) GameTimer();
    }
    if (isHolding) {
        // Summed in double with a microsecond's grace, so that 96 frames of
        // 1/60 s make the 1.6 s (a float sum falls short and takes a 97th).
        heldSeconds += Time::deltaTime;
        timer = float(heldSeconds);
        if (heldSeconds + 1e-6 >= holdTime) {
            ActiveEngine();
            if (auto gp = GpSoundManager::instance; gp && gp->EngineSound2)
                gp->EngineSound2->Stop();
            // Ending the hold here makes ActiveEngine fire once per hold instead of on each later
            // frame.
            isHolding = false;
        }
    }
    CheckIndicatorsOnSteerInput();
}

void GameplayScript::GameTimer() {
    // A negative time means the countdown has already ended, so GameOver is not started from here
    // again. Exactly 0 still passes and goes negative on the next step.
    if (GameTime < 0.f) return;
    GameTime -= Time::deltaTime;
    if (LevelTimerText) {
        // Whole seconds always in two digits: 65 s reads "1:05", never "1:5".
        int whole = int(std::max(0.f, GameTime));
        int sec = whole % 60;
        LevelTimerText->text =
            std::to_string(whole / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
    }
    if (GameTime < 0.f) {
        TimerStart = false;
        GameOver();
    }
}

void GameplayScript::GameOver() {
    SetActive(DrivingControls, false);
    SetActive(MinimapCanvas, false);
    if (auto v = PlayerVehicle()) v->KillEngine();
    // Stops the gauges and the countdown even when GameOver is not reached through GameTimer.
    TimerStart = false;
    SetActive(ThunderPanel, false);
    SetActive(ThundarWeatherManager, false);
    StartCoroutine(FailureSequence());
    const ModeRow* row = run.Row();
    // The failure is logged only for modes whose row asks for it and while a network is reachable.
    if (row && row->logsFailure &&
        Application::internetReachability() != NetworkReachability::NotReachable)
        Analytics::LogEvent("", row->keys.modeName, std::to_string(run.levelIndex));
}

Routine GameplayScript::FailureSequence() {
    // Started without being awaited, so the fail panel follows after two seconds whatever the
    // interstitial is doing. The wait is in real time and elapses even at a time scale of 0.
    StartCoroutine(InterstitialWithWaitingPanel(LoadingAdPanel));
    co_await WaitForSecondsRealtime{2.f};
    if (Levelfailsound) Levelfailsound->Play();
    SetActive(GameOverPanel, true);
}

void GameplayScript::GameComplete() {
    if (auto v = PlayerVehicle()) v->KillEngine();
    SetActive(DrivingControls, false);
    SetActive(MinimapCanvas, false);
    SetActive(VehicleCanvas, false);
    SetActive(CompleteSlicePanel, false);
    SavedState::LevelTime.Set(500);
    SavedState::LevelScore.Set(500);
    LvlTime = SavedState::LevelTime.Get();
    LvlCoin = SavedState::LevelScore.Get();
    // The sum of the 500 for time and the 500 for score set above; a stored Score of 2500 becomes
    // 3500.
    TotalEarnedCoins = 1000;
    Score.Set(Score.Get() + 1000);
    ForNextLevel();
    StartCoroutine(ResultSequence());
}

void GameplayScript::ForNextLevel() {
    const ModeRow* row = run.Row();
    if (!row || row->unlock != ModeRow::Unlock::OnComplete) return; // unlocked by Next
    const ModeKeys* keys = &row->keys;
    int index = keys->levelIndex.Get();
    // Only finishing the newest unlocked level moves progress on. With levelUnlocked at 5,
    // finishing level index 5 stores 6 and sets buyLevel[6], while replaying index 2 changes
    // nothing.
    if (keys->levelUnlocked.Get() == index) {
        keys->levelUnlocked.Set(keys->levelUnlocked.Get() + 1);
        keys->buyLevel[index + 1].Set(1);
    }
}
