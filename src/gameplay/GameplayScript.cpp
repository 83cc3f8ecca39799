// The coordinator: set-up, start and the frame step of a level run, the run
// resolved once, the parts made, and what the player bus asks at its stops.
#include "gameplay/GameplayScript.h"
#include "app/SavedState.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelResults.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"

using namespace SavedState;

GameplayScript& GameplayPart::gs() const {
    return *gameObject()->GetComponent<GameplayScript>();
}

template <class T> T& GameplayScript::Part(Ref<T>& slot) {
    if (!slot) slot = Ref<T>(gameObject()->AddComponent<T>());
    return *slot;
}

GameplayDashboard& GameplayScript::Dashboard() {
    return Part(dashboard_);
}
LevelLifecycle& GameplayScript::Lifecycle() {
    return Part(lifecycle_);
}
LevelResults& GameplayScript::Results() {
    return Part(results_);
}
LevelNavigation& GameplayScript::Navigation() {
    return Part(navigation_);
}
LevelObjectives& GameplayScript::Objectives() {
    return Part(objectives_);
}
LevelOptions& GameplayScript::Options() {
    return Part(options_);
}
LevelWeather& GameplayScript::InLevelWeather() {
    return Part(weather_);
}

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

void GameplayScript::Awake() {
    instance = self<GameplayScript>();
    // Every part is made now, in this order, whatever the builder set first.
    Dashboard();
    Lifecycle();
    Results();
    Navigation();
    Objectives();
    Options();
    SetActive(Environment, true);
    InLevelWeather().ApplySaved();
}

void GameplayScript::OnEnable() {
    Time::timeScale = 1.f;
    Screen::sleepTimeout = NeverSleep;
}

void GameplayScript::Start() {
    Navigation().Begin();

    ResolveRun();
    if (!TotalCars.empty()) {
        Player = TotalCars[size_t(VehicleIndex)];
        SetActive(Player, true);
    }
    director.Bind(*this, Player ? Player->GetComponent<PlayerScript>() : Ref<PlayerScript>(),
                  run.Bus());
    Options().CamPositionAccordingVehicle();

    if (const ModeRow* row = run.Row()) {
        if (row->startLog) Log::Info(row->startLog);
        Lifecycle().ActivateLevel();
    }

    // At night the bus drives with its low beams on.
    if (InLevelWeather().weatherindex == LevelWeather::kNight) Dashboard().LowBeamsOn();

    Options().GameQuality(QualityIndex.Get());
    Options().GameControls(ControlIndex.Get());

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
    if (!run.mode) return;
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

// The frame step of the run, in this order: the sky, the gauges and the level
// countdown while the clock runs, the engine button's hold and the indicators.
void GameplayScript::Update() {
    LevelLifecycle& life = Lifecycle();
    life.TurnSky();
    if (life.TimerStart) {
        Dashboard().DrainGauges();
        if (life.RunLevelTimer) life.GameTimer();
    }
    Dashboard().Tick();
}

// What the player bus asks of the level while it stands at a stop.

void GameplayScript::ShowDrivingHud(bool on) {
    SetActive(DrivingControls, on);
    SetActive(MinimapCanvas, on);
}

void GameplayScript::ShowDrivingControls(bool on) {
    SetActive(DrivingControls, on);
}

void GameplayScript::ShowFade(bool on) {
    SetActive(Fadeimage, on);
}

void GameplayScript::ShowCompleteBanner() {
    SetActive(CompleteSlicePanel, true);
}

void GameplayScript::ShowWaitingPanel(bool on) {
    SetActive(LoadingAdPanel, on);
}

GameObject* GameplayScript::CurrentLevelGroup(GameMode mode) {
    const std::vector<LevelDataScript>& levels = LevelsOf(mode);
    int index = LevelIndexOf(mode);
    if (index < 0 || index >= int(levels.size())) return nullptr;
    const auto& start = levels[size_t(index)].StartPoint;
    Transform* group = start ? start->parent() : nullptr;
    return group ? group->gameObject() : nullptr;
}
