/*
 * Shows which weathers are open, unlocks one through a rewarded video and starts the gameplay
 * scene. SelectLevelClick prepares the buttons from the saved state, and WeatherBtn then decides
 * by the lock it finds on the button, so the panel has to be prepared before a tap. An open
 * weather goes through SelectWeatherClick and StartRun to LoadNextScene; a locked one goes to the
 * video, whose callback saves the unlock and redraws the buttons.
 */
#include "menus/WeatherSelection.h"
#include "app/GeneralScript.h"
#include "app/Links.h"
#include "app/ModeTable.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "app/SoundManager.h"
#include "app/TimedSceneLoad.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/ui/Shine.h"
#include "rewards/RewardedVideo.h"

namespace {
// Positions among the button's children, so reordering those children breaks the markers and
// locks.
constexpr int kMarker = 0, kLock = 3;
}

// Gives null for a button index out of range, an empty entry or too few children, which lets
// SetChild ignore such cases. The child index is checked only against the upper end.
GameObject* WeatherSelection::Child(int button, int child) const {
    if (button < 0 || button >= int(Weather.size()) || !Weather[size_t(button)]) return nullptr;
    GameObject* b = Weather[size_t(button)]->gameObject();
    return child < b->childCount() ? b->GetChild(child) : nullptr;
}

void WeatherSelection::SetChild(int button, int child, bool on) {
    if (GameObject* c = Child(button, child)) c->SetActive(on);
}

// Puts every lock back up and opens only the highlighted weather, so LockPass must follow to take
// the locks off the others that were bought. An index out of range leaves nothing highlighted.
void WeatherSelection::ResetAndHighlight(int highlighted) {
    for (int i = 0; i < int(Weather.size()); ++i) {
        SetChild(i, kMarker, false);
        SetChild(i, kLock, true);
        if (Weather[size_t(i)])
            if (auto shine = Weather[size_t(i)]->GetComponent<Shine>()) shine->SetEnabled(false);
    }
    SetChild(highlighted, kMarker, true);
    SetChild(highlighted, kLock, false);
    if (highlighted >= 0 && highlighted < int(Weather.size()) && Weather[size_t(highlighted)])
        if (auto shine = Weather[size_t(highlighted)]->GetComponent<Shine>())
            shine->SetEnabled(true);
}

void WeatherSelection::LockPass() {
    for (int i = 0; i < int(Weather.size()); ++i) {
        if (SavedState::BuyWeather[i].Get() != 1) continue;
        if (!Child(i, kLock)) {
            Log::Error("Weather[" + std::to_string(i) + "] does not have a child at index 3.");
            continue;
        }
        SetChild(i, kLock, false);
    }
}

void WeatherSelection::UnlockIfBought(int windex) {
    if (windex >= 0 && windex < int(Weather.size()) && SavedState::BuyWeather[windex].Get() == 1)
        SetChild(windex, kLock, false);
}

void WeatherSelection::SelectLevelClick() {
    // Weather 0 is granted once, on the first visit, and the flag keeps later visits from
    // repeating it.
    if (SavedState::intoFirstWeather.Get() == 0) {
        SavedState::BuyWeather[0].Set(1);
        SavedState::intoFirstWeather.Set(1);
    }
    // Caps the saved index at the last weather: with five weathers, a stored 7 becomes 4.
    if (SavedState::WeatherUnlocked.Get() > kWeathers - 1)
        SavedState::WeatherUnlocked.Set(kWeathers - 1);
    WeatherIndex = tempweatherindex = SavedState::WeatherUnlocked.Get();
    ResetAndHighlight(WeatherIndex);
    LockPass();
}

void WeatherSelection::WeatherBtn(int windex) {
    SoundManager::Click();
    SavedState::Weather.Set(windex); // also for a locked weather
    // The weather tapped is the one a video unlocks; it is noted before the
    // request because a video may report success at once.
    tempweatherindex = windex;
    // A button without a lock child counts as open and starts the run.
    GameObject* lock = Child(windex, kLock);
    if (lock && lock->activeSelf())
        ShowRewardAdWeather();
    else
        SelectWeatherClick();
    UnlockIfBought(windex);
    for (int i = 0; i < int(Weather.size()); ++i) SetChild(i, kMarker, false);
    SetChild(windex, kMarker, true);
}

// The callback may arrive after the panel is gone, so it holds its own reference and checks it
// first. It reads tempweatherindex at that moment, not at the request. WeatherUnlocked keeps the
// weather unlocked last, which SelectLevelClick highlights on the next visit.
void WeatherSelection::ShowRewardAdWeather() {
    SoundManager::Click();
    Ref<WeatherSelection> me = self<WeatherSelection>();
    RewardedVideo::Request([me] {
        if (!me) return;
        int t = me->tempweatherindex;
        SavedState::BuyWeather[t].Set(1);
        SavedState::WeatherUnlocked.Set(t);
        me->WeatherIndex = SavedState::WeatherUnlocked.Get();
        me->ResetAndHighlight(t);
        me->UnlockIfBought(t);
        me->LockPass();
    });
}

void WeatherSelection::SelectWeatherClick() {
    SoundManager::Click();
    selectedWeather = SavedState::Weather.Get();
    StartCoroutine(StartRun());
}

// The loading screen goes up before the load starts, and the interstitial follows after 1.5 real
// seconds, whatever the time scale.
Routine WeatherSelection::StartRun() {
    if (auto gs = GeneralScript::instance)
        if (gs->LoadingPanel) gs->LoadingPanel->SetActive(true);
    LoadNextScene();
    co_await WaitForSecondsRealtime{1.5f};
    AdService::Get().ShowInterstitial();
}

void WeatherSelection::LoadNextScene() {
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, kTimedLoadSeconds));
    std::optional<GameMode> mode = StoredMode();
    if (!mode) return;
    auto levels = LevelSelectionScript::instance;
    int level = levels ? levels->HighwaySelectedLevel : 0; // read where the level picks the scene
    std::string scene = Mode(*mode).SceneName(level);
    // The bar and the load share one duration, so they run in step. async is a member because the
    // routine keeps its address after this method has returned.
    StartCoroutine(SceneLoaderRoutine(scene, kTimedLoadSeconds, &async));
}

void WeatherSelection::Back() {
    SoundManager::Click();
    if (Weatherpanel) Weatherpanel->SetActive(false);
    if (LevelPanel) LevelPanel->SetActive(true);
}

void WeatherSelection::InhouseAd() {
    SoundManager::Click();
    Application::OpenURL(Links::SiblingGame4);
}
