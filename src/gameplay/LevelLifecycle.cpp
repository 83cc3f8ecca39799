// The level placed at start, the run's clock and the two endings of a level run.
#include "gameplay/LevelLifecycle.h"
#include "app/Interstitial.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/CityStartTargets.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelResults.h"
#include "gameplay/LevelWeather.h"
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

// Puts the chosen level into play: label, countdown, level group, then the bus at the start pose.
// The mode's row decides whether the minimap is set up before all this or after it. A level or
// start point that is missing ends the step with only a warning, leaving the scene as it was.
void LevelLifecycle::ActivateLevel() {
    const LevelDataScript* level = gs().Run().Level();
    const int index = gs().Run().levelIndex;
    if (!level || !level->StartPoint) {
        Log::Warning("Level index " + std::to_string(index) + " is not in this scene");
        return;
    }
    Transform& start = *level->StartPoint;
    // The start marker and the destination are set independently: a missing marker, or an index
    // past the end of StartTargets, skips just its own part.
    auto minimap = [&] {
        Ref<GameObject> marker = GameObject::FindWithTag("PlayerMinimap");
        if (gs().MapRoutes && marker) gs().MapRoutes->SetStartingPoint(&marker->transform());
        auto targets = CityStartTargets::instance;
        if (gs().MapRoutes && targets && index < int(targets->StartTargets.size()) &&
            targets->StartTargets[size_t(index)])
            gs().MapRoutes->SetDestinationPoint(&targets->StartTargets[size_t(index)]->transform());
    };
    const bool minimapFirst = gs().Run().Row()->minimapFirst;
    if (minimapFirst) {
        minimap();
        Log::Info("Level Index " + std::string(gs().Run().Row()->title) + ":" +
                  std::to_string(index));
    }
    if (LevelNumText) LevelNumText->text = std::to_string(index + 1);
    // A level time of zero or less keeps the value GameTime already has, 300 by default.
    if (level->LevelTime > 0.f) GameTime = level->LevelTime;
    if (Transform* group = start.parent()) group->gameObject()->SetActive(true);
    if (gs().Player) {
        gs().Player->transform().SetPosition(start.position());
        gs().Player->transform().SetRotation(start.rotation());
        // The chase camera snaps after the bus has both its position and rotation, so it works
        // from the new pose.
        gs().Director().SnapChase();
    }
    if (!minimapFirst) minimap();
    StartCoroutine(GearIndicator());
}

Routine LevelLifecycle::GearIndicator() {
    co_await WaitForSeconds{0.5f};
    if (Gearup && Gearup->childCount() > 0) Gearup->GetChild(0)->SetActive(true);
    if (Geardown && Geardown->childCount() > 0) Geardown->GetChild(0)->SetActive(false);
}

void LevelLifecycle::TurnSky() {
    // The angle comes from total game time, not from a sum of frame steps, so it does not depend
    // on the frame rate: 100 s gives 60 degrees.
    if (RenderSettings::skybox)
        RenderSettings::skybox->SetFloat("_Rotation", 0.6f * float(Time::time));
}

void LevelLifecycle::GameTimer() {
    // A negative GameTime marks the countdown as finished, which keeps GameOver from being called
    // again from here. With 0.01 s left and a 0.02 s frame, the clock reaches -0.01, the label
    // reads "0:00" and GameOver runs; the next call returns at once. Exactly zero still counts as
    // running.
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

// Ends the run in failure: the driving interface, engine, clock and storm stop at once, while the
// failure panel follows from a coroutine. The analytics event does not wait for that panel, and is
// sent only for a mode that asks for it and while a network is reachable.
void LevelLifecycle::GameOver() {
    SetActive(gs().DrivingControls, false);
    SetActive(gs().MinimapCanvas, false);
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    TimerStart = false;
    gs().InLevelWeather().StopStorm();
    StartCoroutine(FailureSequence());
    const ModeRow* row = gs().Run().Row();
    if (row && row->logsFailure &&
        Application::internetReachability() != NetworkReachability::NotReachable)
        Analytics::LogEvent("", row->keys.modeName, std::to_string(gs().Run().levelIndex));
}

Routine LevelLifecycle::FailureSequence() {
    StartCoroutine(InterstitialWithWaitingPanel(gs().LoadingAdPanel));
    // The wait is in real time, so the time scale cannot hold back the panel. It is counted from
    // the start of the interstitial routine, not from its end.
    co_await WaitForSecondsRealtime{2.f};
    if (Levelfailsound) Levelfailsound->Play();
    SetActive(GameOverPanel, true);
}

void LevelLifecycle::GameComplete() {
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    SetActive(gs().DrivingControls, false);
    SetActive(gs().MinimapCanvas, false);
    SetActive(gs().VehicleCanvas, false);
    SetActive(gs().CompleteSlicePanel, false);
    SavedState::LevelTime.Set(500);
    SavedState::LevelScore.Set(500);
    // Both values were just set to 500, so the result screen gets 500, 500 and the 1000 that is
    // also added to Score.
    const int levelTime = SavedState::LevelTime.Get(), levelCoin = SavedState::LevelScore.Get();
    Score.Set(Score.Get() + 1000);
    ForNextLevel();
    gs().Results().Show(levelTime, levelCoin, 1000);
}

void LevelLifecycle::ForNextLevel() {
    const ModeRow* row = gs().Run().Row();
    if (!row || row->unlock != ModeRow::Unlock::OnComplete) return; // unlocked by Next
    const ModeKeys* keys = &row->keys;
    int index = keys->levelIndex.Get();
    // Only completing the furthest unlocked level opens another. With levelUnlocked at 3,
    // finishing index 3 raises it to 4 and sets buyLevel[4]; replaying index 1 changes nothing.
    if (keys->levelUnlocked.Get() == index) {
        keys->levelUnlocked.Set(keys->levelUnlocked.Get() + 1);
        keys->buyLevel[index + 1].Set(1);
    }
}
