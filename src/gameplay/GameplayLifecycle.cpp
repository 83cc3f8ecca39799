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
#include <cmath>

using namespace SavedState;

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
    SetActive(Environment, true);
    weatherindex = SavedState::Weather.Get();
    Weather(weatherindex);
}

void GameplayScript::OnEnable() {
    Time::timeScale = 1.f;
    Screen::sleepTimeout = NeverSleep;
}

void GameplayScript::Start() {
    HighwayCurrentLevelindex = LevelIndexHighway.Get();
    Log::Info("HighwayCurrentLevelindex:" + std::to_string(HighwayCurrentLevelindex));

    VehicleIndex = Vehicle.Get();
    if (!TotalCars.empty() && (VehicleIndex < 0 || VehicleIndex >= int(TotalCars.size()))) {
        // A stored bus this scene does not have: drive the first one.
        Log::Warning("Vehicle " + std::to_string(VehicleIndex) +
                     " is not in this scene; using bus 0");
        VehicleIndex = 0;
    }
    if (!TotalCars.empty()) {
        Player = TotalCars[size_t(VehicleIndex)];
        SetActive(Player, true);
    }
    CamPositionAccordingVehicle();

    std::string mode = ModeName.Get();
    if (mode == "CityMode") {
        Log::Info("Vehicle Is In City Mode");
        LevelIndexCityMode = SavedState::LevelIndexCityMode.Get();
        ActivateLevel(GameLevelCityMode, LevelIndexCityMode, false);
    } else if (mode == "Offroad") {
        Log::Info("Vehicle Is In Offroad Mode");
        LevelIndexOffroadMode = LevelIndexOffroad.Get();
        ActivateLevel(GameLevelOffroadMode, LevelIndexOffroadMode, false);
    } else if (mode == "Highway") {
        LevelIndexHighwayMode = LevelIndexHighway.Get();
        ActivateLevel(GameLevelHighwayMode, LevelIndexHighwayMode, true);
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

void GameplayScript::ActivateLevel(std::vector<LevelDataScript>& levels, int index, bool highway) {
    if (index < 0 || index >= int(levels.size()) || !levels[size_t(index)].StartPoint) {
        Log::Warning("Level index " + std::to_string(index) + " is not in this scene");
        return;
    }
    Transform& start = *levels[size_t(index)].StartPoint;
    auto minimap = [&] {
        Ref<GameObject> marker = GameObject::FindWithTag("PlayerMinimap");
        if (MapRoutes && marker) MapRoutes->SetStartingPoint(&marker->transform());
        auto targets = CityStartTargets::instance;
        if (MapRoutes && targets && index < int(targets->StartTargets.size()) &&
            targets->StartTargets[size_t(index)])
            MapRoutes->SetDestinationPoint(&targets->StartTargets[size_t(index)]->transform());
    };
    if (highway) {
        minimap();
        Log::Info("Level Index Highway:" + std::to_string(index));
    }
    if (LevelNumText) LevelNumText->text = std::to_string(index + 1);
    if (levels[size_t(index)].LevelTime > 0.f) GameTime = levels[size_t(index)].LevelTime;
    if (Transform* group = start.parent()) group->gameObject()->SetActive(true);
    if (Player) {
        Player->transform().SetPosition(start.position());
        Player->transform().SetRotation(start.rotation());
        if (auto cam = ChaseCamera()) cam->Snap();
    }
    if (!highway) minimap();
    StartCoroutine(GearIndicator());
}

Routine GameplayScript::GearIndicator() {
    co_await WaitForSeconds{0.5f};
    if (Gearup && Gearup->childCount() > 0) Gearup->GetChild(0)->SetActive(true);
    if (Geardown && Geardown->childCount() > 0) Geardown->GetChild(0)->SetActive(false);
}

void GameplayScript::Update() {
    if (RenderSettings::skybox)
        RenderSettings::skybox->SetFloat("_Rotation", 0.6f * float(Time::time));
    if (TimerStart) {
        if (HealthFillbar)
            HealthFillbar->SetFillAmount(HealthFillbar->fillAmount() - 0.002f * Time::deltaTime);
        if (FuelFillbar)
            FuelFillbar->SetFillAmount(FuelFillbar->fillAmount() - 0.002f * Time::deltaTime);
        if (RunLevelTimer) GameTimer();
    }
    if (isHolding) {
        timer += Time::deltaTime;
        if (timer >= holdTime) {
            ActiveEngine();
            if (auto gp = GpSoundManager::instance; gp && gp->EngineSound2)
                gp->EngineSound2->Stop();
            isHolding = false;
        }
    }
    CheckIndicatorsOnSteerInput();
}

void GameplayScript::GameTimer() {
    if (GameTime < 0.f) return;
    GameTime -= Time::deltaTime;
    if (LevelTimerText) {
        int whole = int(std::max(0.f, GameTime));
        LevelTimerText->text = std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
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
    TimerStart = false;
    SetActive(ThunderPanel, false);
    SetActive(ThundarWeatherManager, false);
    StartCoroutine(FailureSequence());
    if (ModeName.Get() == "CityMode" &&
        Application::internetReachability() != NetworkReachability::NotReachable)
        Analytics::LogEvent("", "CityMode", std::to_string(LevelIndexCityMode));
}

Routine GameplayScript::FailureSequence() {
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
    TotalEarnedCoins = 1000;
    Score.Set(Score.Get() + 1000);
    ForNextLevel();
    StartCoroutine(ResultSequence());
}

void GameplayScript::ForNextLevel() {
    std::string mode = ModeName.Get();
    const ModeKeys* keys = ForMode(mode);
    if (!keys || mode == "Highway") return; // highway unlocks come with Next
    int index = keys->levelIndex.Get();
    if (keys->levelUnlocked.Get() == index) {
        keys->levelUnlocked.Set(keys->levelUnlocked.Get() + 1);
        keys->buyLevel[index + 1].Set(1);
    }
}

void GameplayScript::CheckCompleteLevel() {
    if (ModeName.Get() == "CityMode") ForNextLevel();
}

void GameplayScript::CheckCompleteLevelHighway() {
    if (ModeName.Get() != "Highway") return;
    if (LevelUnlockedHighwayMode.Get() != LevelIndexHighway.Get()) return;
    LevelUnlockedHighwayMode.Set(LevelUnlockedHighwayMode.Get() + 1);
    HighwayCurrentLevelindex = LevelIndexHighway.Get() + 1;
    BuyLevelHighwayMode[HighwayCurrentLevelindex].Set(1);
    Log::Info("Index After Complete" + std::to_string(LevelIndexHighway.Get()));
    Log::Info("Index I After Complete" + std::to_string(HighwayCurrentLevelindex));
}

void GameplayScript::NextLevelHighway() {
    LevelIndexHighway.Set(LevelIndexHighway.Get() + 1);
    StartCoroutine(HighwayChaining());
}
