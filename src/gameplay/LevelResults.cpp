// The result screen with its rating prompt and counters, and the rewards of
// the result and failure screens.
#include "gameplay/LevelResults.h"
#include "app/Interstitial.h"
#include "app/Links.h"
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/VehicleController.h"
#include <cmath>

using namespace SavedState;

// Stores the targets before starting the sequence, because Counters reads them from the members
// seconds later rather than receiving them as arguments.
void LevelResults::Show(int levelTime, int levelCoin, int totalEarned) {
    LvlTime = levelTime;
    LvlCoin = levelCoin;
    TotalEarnedCoins = totalEarned;
    StartCoroutine(ResultSequence());
}

Routine LevelResults::ResultSequence() {
    // Started without co_await, so the interstitial runs alongside the 2 s wait below instead of
    // delaying it.
    StartCoroutine(InterstitialWithWaitingPanel(gs().LoadingAdPanel));
    co_await WaitForSecondsRealtime{2.f};
    if (GameCompleteCanvas) GameCompleteCanvas->SetActive(true);
    // A stored 1 means the player has already been sent to the rating page, so the counters start
    // at once; otherwise RateUsLaterClick starts them after the prompt.
    if (Rateus.Get() == 1) {
        if (rateUsPanel) rateUsPanel->SetActive(false);
        if (GameCompletePanel) GameCompletePanel->SetActive(true);
        StartCoroutine(Counters());
    } else if (rateUsPanel) {
        rateUsPanel->SetActive(true);
    }
    AdService::Get().ShowBanner(3);
}

// RateIndex is zero-based: 3 lights entries 0 to 3, opens the rating page and stores 1, while 2
// lights entries 0 to 2 and shows Thanks, leaving Rateus as it was so the prompt can return. An
// index outside 0 to 4 clears the stars and leaves the prompt open.
void LevelResults::CheckRateUsExit(int RateIndex) {
    // Cleared first, so a lower choice after a higher one leaves no extra stars lit.
    for (auto& star : RateUsExit)
        if (star && star->childCount() > 0) star->GetChild(0)->SetActive(false);
    if (RateIndex < 0 || RateIndex > 4) return;
    for (int i = 0; i <= RateIndex && i < int(RateUsExit.size()); ++i)
        if (RateUsExit[size_t(i)] && RateUsExit[size_t(i)]->childCount() > 0)
            RateUsExit[size_t(i)]->GetChild(0)->SetActive(true);
    if (RateIndex <= 2) {
        if (Thanks) Thanks->SetActive(true);
    } else {
        Application::OpenURL(Links::RateUs);
        Rateus.Set(1);
    }
    Invoke([this] { RateUsLaterClick(); }, 0.5f);
}

void LevelResults::RateUsLaterClick() {
    if (rateUsPanel) rateUsPanel->SetActive(false);
    if (GameCompletePanel) GameCompletePanel->SetActive(true);
    StartCoroutine(Counters());
}

namespace {
// The counting sound of a counter label sits on the label's object.
void CountingSound(const Ref<Text>& label, bool on) {
    if (!label) return;
    auto s = label->gameObject()->GetComponent<AudioSource>();
    if (!s) return;
    s->SetEnabled(on);
    if (on) {
        s->volume = 0.75f;
        s->Play();
    }
}
} // namespace

// Raises counter to target frame by frame. The counter is held by reference, so it must outlive
// the coroutine; the callers pass members. From 0, a target of 500 at 250 per second takes about 2
// s, while a target of 0 ends at once and leaves the label untouched.
Routine LevelResults::CountUp(float& counter, int target, float perSecond, Ref<Text> label) {
    while (counter < float(target)) {
        // The clamp stops a long frame from overshooting, so the loop ends with counter exactly on
        // target.
        counter = Mathf::Clamp(counter + perSecond * Time::deltaTime, 0.f, float(target));
        if (label) label->text = std::to_string(int(std::nearbyint(counter))) + "$";
        co_await NextFrame{};
    }
}

Routine LevelResults::Counters() {
    co_await WaitForSecondsRealtime{0.5f};
    CountingSound(LvlCoinBonus, true);
    Log::Info("FirstCounter : true");
    co_await CountUp(CounterLvlCoin, LvlCoin, 250.f, LvlCoinBonus);
    CountingSound(LvlCoinBonus, false);
    CountingSound(LvlTimeBonus, true);
    Log::Info("SecondCounter : true");
    co_await CountUp(CounterLvlTime, LvlTime, 350.f, LvlTimeBonus);
    CountingSound(LvlTimeBonus, false);
    OnThirdCounter();
}

void LevelResults::OnThirdCounter() {
    CountingSound(TotalCoins, true);
    // The object goes in as a parameter, which the coroutine frame copies; a capture would live in
    // the temporary lambda, gone before the count resumes.
    StartCoroutine([](LevelResults* self) -> Routine {
        Log::Info("ThirdCounter : true");
        co_await self->CountUp(self->CounterTotalEarnedCoins, self->TotalEarnedCoins, 650.f,
                               self->TotalCoins);
        CountingSound(self->TotalCoins, false);
    }(this));
}

void LevelResults::StarsDisable() {
    for (auto& s : TotalStars)
        if (s) s->SetActive(false);
}

// The reward buttons of the result and failure screens offer a rewarded video
// on the ad network; the grants below are its success callbacks.
void LevelResults::OnCompleteReward() {
    RewardAdForComplete();
}
void LevelResults::OnFailReward() {
    RewardAdForFail();
}

void LevelResults::RewardAdForComplete() {
    RewardedVideo([this] { GiveRewardOnComplete(); });
}

void LevelResults::RewardAdForFail() {
    RewardedVideo([this] { GiveRewardOnFail(); });
}

// The result screens' own notices: no network, or no video.
void LevelResults::RewardedVideo(std::function<void()> grant) {
    // Returning here drops the grant, so without a network no reward is given.
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        StartCoroutine(ShowForSeconds(internetpanel1, 2.f));
        return;
    }
    AdService::Get().ShowRewarded(std::move(grant), [this] { RewardNotAvailable1(); });
}

void LevelResults::GiveRewardOnComplete() {
    Score.Set(Score.Get() + 1000);
    if (DoubleTotalCoins) DoubleTotalCoins->text = std::to_string(Score.Get()) + "$";
    // Locks the reward buttons so that a further press does not claim the reward again.
    for (auto& b : CompleteRewardAllBtns)
        if (b) b->interactable = false;
    Log::Info("doublereward:" + std::to_string(Score.Get()));
}

void LevelResults::GiveRewardOnFail() {
    gs().Lifecycle().ForNextLevel();
    // After the last level of such a mode the reward leads home; a reload racing the
    // menu load would replay the level instead.
    const ModeRow* row = gs().Run().Row();
    // Worked out before NextLevel moves the index; taken afterwards, the last level but one would
    // already count as the last.
    bool lastLevel =
        row && row->failRewardAdvances && row->keys.levelIndex.Get() >= kLevelsPerMode - 1;
    if (lastLevel) {
        gs().Lifecycle().TimerStart = false;
        if (auto v = gs().PlayerVehicle()) v->KillEngine();
        Time::timeScale = 1.f;
        AdService::Get().HideAllBanners();
    } else {
        RestartOnFailReward();
    }
    for (auto& b : FailRewardAllBtns)
        if (b) b->interactable = false;
    NextLevel();
}

// For modes whose row sets failRewardAdvances, stores the following level, or goes home when the
// index is already at kLevelsPerMode - 1. Other modes keep their index.
void LevelResults::NextLevel() {
    const ModeRow* row = gs().Run().Row();
    if (!row || !row->failRewardAdvances) return;
    int index = row->keys.levelIndex.Get();
    if (index < kLevelsPerMode - 1) {
        row->keys.levelIndex.Set(index + 1);
        return;
    }
    gs().Navigation().HomeFromLevel();
    gs().InLevelWeather().StopStorm();
}

void LevelResults::RestartOnFailReward() {
    gs().Lifecycle().TimerStart = false;
    if (auto v = gs().PlayerVehicle()) v->KillEngine();
    gs().Navigation().RestartFromLevel();
    gs().InLevelWeather().StopStorm();
    // The time scale is global, so a paused or slowed value could otherwise carry over past the
    // restart.
    Time::timeScale = 1.f;
    AdService::Get().HideAllBanners();
}

void LevelResults::HideNotices() {
    SetActive(internetpanel1, false);
    SetActive(adnotavailpanel1, false);
}

void LevelResults::RewardNotAvailable1() {
    StartCoroutine(ShowForSeconds(adnotavailpanel1, 2.f));
}
