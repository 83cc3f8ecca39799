// Pause, resume, restart, home and next, and the in-level interstitials.
#include "gameplay/LevelNavigation.h"
#include "app/Interstitial.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "app/SoundManager.h"
#include "app/TimedSceneLoad.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelResults.h"
#include "gameplay/LevelWeather.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/VehicleController.h"

using namespace SavedState;

namespace {
// The reload waits behind a loading bar: the scene's heavy preparation runs
// on a worker meanwhile.
void PrepareReload() {
    // Prepares the same build index that Reload loads, so the two must keep naming the same scene.
    SceneManager::PrepareScene(SceneManager::GetActiveScene().buildIndex());
}
void Reload() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}
} // namespace

void LevelNavigation::Begin() {
    // The saved number is only the starting value: NextBtn overwrites it before loading a level
    // that has its own scene.
    HighwayCurrentLevelindex = LevelIndexHighway.Get();
    Log::Info("HighwayCurrentLevelindex:" + std::to_string(HighwayCurrentLevelindex));
}

// Unlike RestartBtn, this neither stops the engine nor restores the time scale. RestartRoutine
// waits in game time, so the time scale must be above zero for the reload to come.
void LevelNavigation::RestartFromLevel() {
    SetActive(LoadingPanel, true);
    StartCoroutine(RestartRoutine(slider, LoadingText));
}

void LevelNavigation::HomeFromLevel() {
    StartCoroutine(HomeRoutine(LoadingPanel, slider, LoadingText));
}

void LevelNavigation::PauseBtn() {
    SoundManager::Click();
    // The bus is held at once because game time runs on for about two more seconds, until
    // PauseRoutine sets the time scale to 0.
    gs().SetBodyKinematic(true);
    SetActive(gs().MinimapCanvas, false);
    StartCoroutine(PauseRoutine());
}

Routine LevelNavigation::PauseRoutine() {
    StartCoroutine(InterstitialWithWaitingPanel(gs().LoadingAdPanel));
    // Real time keeps this wait independent of the time scale. The panel opens before time
    // freezes, and every way out of the pause has to set the time scale back to 1.
    co_await WaitForSecondsRealtime{2.f};
    SetActive(PausePanel, true);
    Time::timeScale = 0.f;
    AdService::Get().ShowBanner(3);
}

void LevelNavigation::ResumeBtn() {
    SoundManager::Click();
    SetActive(gs().MinimapCanvas, true);
    Time::timeScale = 1.f;
    // Options changed while paused are written on resume, through the same call that stores
    // quality, controls and sound.
    gs().Options().SettingSave();
    StartCoroutine(ResumeRoutine());
    AdService::Get().HideBanner(3);
}

Routine LevelNavigation::ResumeRoutine() {
    gs().SetBodyKinematic(false);
    SetActive(PausePanel, false);
    co_await WaitForSeconds{0.5f};
}

// The bar, the background preparation and the timed steps run side by side: the interstitial is
// asked for at 1.5 s and the scene reloads at 3 s. The bar only shows progress and does not
// trigger the load. Both waits use game time, so they stand still at time scale 0.
Routine LevelNavigation::RestartRoutine(Ref<Slider> bar, Ref<Text> label) {
    StartCoroutine(LoadingBarRoutine(bar, label, kTimedLoadSeconds));
    PrepareReload();
    co_await WaitForSeconds{1.5f};
    AdService::Get().ShowInterstitial();
    co_await WaitForSeconds{1.5f};
    Reload();
    AudioListener::volume = 1.f;
}

void LevelNavigation::RestartBtn() {
    SoundManager::Click();
    SetActive(LoadingPanel, true);
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    StartCoroutine(RestartRoutine(slider, LoadingText));
    // Pausing leaves the time scale at 0; without this line the waits in RestartRoutine would not
    // end.
    Time::timeScale = 1.f;
    AdService::Get().HideAllBanners();
}

// Restart from the result screen, with that screen's own loading panel, bar and label. It also
// clears the run's clock flag, the storm and the stars, which RestartBtn leaves alone.
void LevelNavigation::RestartBtnOnComplete() {
    Time::timeScale = 1.f;
    SoundManager::Click();
    gs().Lifecycle().TimerStart = false;
    SetActive(LoadingPanel1, true);
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    StartCoroutine(RestartRoutine(Loading1Slider, LoadingText1));
    gs().InLevelWeather().StopStorm();
    gs().Results().StarsDisable();
    AdService::Get().HideAllBanners();
}

// The return to the menu behind its loading bar. When the load starts the bar
// stands full until the menu shows: leaving the pause, the bar's first step
// adds no time (that frame ran at time scale 0) and would end a frame late.
Routine LevelNavigation::MenuLoad(Ref<Slider> bar, Ref<Text> label) {
    // The handle is kept so that the bar can be stopped later. The load itself is a separate
    // coroutine that reports through `async`, a member, so its address stays valid after this
    // routine ends.
    Coroutine fill = StartCoroutine(LoadingBarRoutine(bar, label, kTimedLoadSeconds));
    StartCoroutine(SceneLoaderRoutine(SceneCatalogue::MainMenu, kTimedLoadSeconds, &async));
    co_await WaitForSeconds{kTimedLoadSeconds};
    // The fill is stopped before the bar is set to full, or its next step could write a lower
    // value over it.
    StopCoroutine(fill);
    if (!bar) co_return;
    bar->SetValue(1.f);
    if (label) label->text = "100%";
}

// MenuLoad runs as its own coroutine, so the interstitial at 1.5 s falls within the load's waiting
// time instead of adding to it.
Routine LevelNavigation::HomeRoutine(Ref<GameObject> panel, Ref<Slider> bar, Ref<Text> label) {
    SetActive(panel, true);
    StartCoroutine(MenuLoad(bar, label));
    co_await WaitForSeconds{1.5f};
    AdService::Get().ShowInterstitial();
    AudioListener::volume = 1.f;
}

void LevelNavigation::HomeBtn() {
    SoundManager::Click();
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    Time::timeScale = 1.f;
    StartCoroutine(HomeRoutine(LoadingPanel, slider, LoadingText));
    AdService::Get().HideAllBanners();
}

void LevelNavigation::HomeBtnOnComplete() {
    Time::timeScale = 1.f;
    SoundManager::Click();
    StartCoroutine(HomeRoutine(LoadingPanel1, Loading1Slider, LoadingText1));
    gs().Results().StarsDisable();
    AdService::Get().HideAllBanners();
}

// Moves on to the next level, or to the menu after the last one. Without a mode row nothing is
// loaded, but the time scale, stars and banners are still reset.
void LevelNavigation::NextBtn() {
    SoundManager::Click();
    Time::timeScale = 1.f;
    gs().Results().StarsDisable();
    const ModeRow* row = gs().Run().Row();
    if (row) {
        const ModeKeys& keys = row->keys;
        const int index = keys.levelIndex.Get();
        // The last index is kLevelsPerMode - 1. If a mode had 10 levels, indices 0 to 8 would go
        // on and 9 would go home, so index + 1 below stays within the mode.
        if (index < kLevelsPerMode - 1) {
            if (row->unlock == ModeRow::Unlock::OnNext) {
                // Such a mode unlocks here, also when an older level was replayed.
                keys.levelUnlocked.Set(keys.levelUnlocked.Get() + 1);
                // The flag belongs to the level after the one just played, whatever levelUnlocked
                // says: after index 1 it is buyLevel[2].
                keys.buyLevel[index + 1].Set(1);
            }
            // The new index is saved before the load starts, because loading a scene replaces this
            // object and its fields.
            keys.levelIndex.Set(index + 1);
            if (row->scenePerLevel) HighwayCurrentLevelindex = index + 1;
            StartCoroutine(NextRoutine(*row));
        } else {
            StartCoroutine(HomeRoutine(LoadingPanel1, Loading1Slider, LoadingText1));
        }
    }
    AdService::Get().HideAllBanners();
}

// The next level: the same scene reloaded, or the next level's own scene
// (named by HighwayCurrentLevelindex) where each level has one.
Routine LevelNavigation::NextRoutine(const ModeRow& row) {
    SetActive(LoadingPanel1, true);
    StartCoroutine(LoadingBarRoutine(Loading1Slider, LoadingText1, kTimedLoadSeconds));
    // Only a reload of the current scene is prepared ahead; a level with its own scene is loaded
    // by name after the wait.
    if (!row.scenePerLevel) PrepareReload();
    co_await WaitForSecondsRealtime{3.f};
    if (row.scenePerLevel)
        SceneManager::LoadScene(row.SceneName(HighwayCurrentLevelindex));
    else
        Reload();
    AudioListener::volume = 1.f;
}

void LevelNavigation::ShowInterstitialWithLoading() {
    StartCoroutine(InterstitialWithWaitingPanel(gs().LoadingAdPanel));
}
void LevelNavigation::ShowInterstitialWithLoading1() {
    StartCoroutine(InterstitialWithWaitingPanel(LoadingAdPanel1));
}
void LevelNavigation::ShowInterstitialDuringGameplay() {
    StartCoroutine(InterstitialWithWaitingPanel(LoadingAdPanelGameplay));
}
// Uses the same waiting panel as ShowInterstitialWithLoading1; the two calls differ only in the
// extra flag.
void LevelNavigation::ShowInterstitialWithLoadingForNext() {
    StartCoroutine(InterstitialWithWaitingPanel(LoadingAdPanel1, true));
}
