/*
 * Compares the saved time of the last claim with the clock in each frame and opens or shuts the
 * claim accordingly. The saved day's button is uncovered while a claim is open; claiming marks it,
 * pays the wallet, moves the saved day on and stamps a new time, which starts the wait again. The
 * video path pays nothing itself: it zeroes the saved time, so the next check opens the claim.
 * Claimed marks are rebuilt from the saved flags whenever the component is enabled.
 */
#include "rewards/DailyReward7.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Shine.h"
#include "rewards/ClockTicks.h"
#include "rewards/CoinsManager.h"
#include "rewards/RewardedVideo.h"
#include <cmath>
#include <cstdio>

namespace {
constexpr int kCover = 0, kClaimed = 3;
} // namespace

GameObject* DailyReward7::DayButton(int day) const {
    // The range test comes before the cast, where a negative day would turn into a huge index. A
    // null result can go straight to SetChild, which ignores it.
    if (day < 0 || day >= int(rewardButton.size()) || !rewardButton[size_t(day)]) return nullptr;
    return rewardButton[size_t(day)]->gameObject();
}

void DailyReward7::SetChild(GameObject* button, int child, bool on) {
    if (button && child < button->childCount()) button->GetChild(child)->SetActive(on);
}

void DailyReward7::Start() {
    flag = true;
    lastRewarded = ClockTicks::Parse(SavedState::LastRewarded.Get(), SavedState::LastRewarded.name);
    if (!CanGetReward()) {
        canGetReward = false;
        SetActive(ClaimedNextBtn, true);
        SetActive(Nextbtn, true);
    } else {
        canGetReward = true;
    }
    SetActive(DailyRewardPanel, true);
}

// Refreshes the timing fields and, once the wait is over, also hides the come-back buttons and on
// day 0 wipes the last cycle's marks. 10000 ticks make a millisecond: with a wait of 10 s and
// 40,000,000 ticks gone, milisec is 4000 and secondsLeft is 6. At exactly 0 it still waits.
bool DailyReward7::CanGetReward() {
    difference = LocalClock::NowTicks() - lastRewarded;
    milisec = difference / 10000u;
    milisecToWait = float(secondsToWait) * 1000.f;
    secondsLeft = (milisecToWait - float(milisec)) / 1000.f;
    if (secondsLeft >= 0.f) return false;
    SetActive(ClaimedNextBtn, false);
    SetActive(Nextbtn, false);
    if (SavedState::Day.Get() == 0) { // a new cycle
        SetInteractableFalse();
        ResetAll();
    }
    return true;
}

// A negative wait reads as zero. 3599.6 rounds to 3600 and shows 01h 00m 00s; 11589 shows 03h 13m
// 09s.
std::string DailyReward7::FormatWait(float left) {
    // Rounded to the second before it is split, so the label never reads
    // "59m 60s".
    long total = std::max(0l, std::lround(left));
    long h = total / 3600, m = total % 3600 / 60, s = total % 60;
    char buf[64];
    std::snprintf(buf, sizeof buf, "NEXT REWARD IN %02ldh %02ldm %02lds", h, m, s);
    return buf;
}

void DailyReward7::Update() {
    canGetReward = CanGetReward();
    if (canGetReward) {
        if (displayText) displayText->text = "Claim Today's Reward!";
        if (GameObject* b = DayButton(SavedState::Day.Get())) {
            SetActive(ClaimNowBtn, true);
            SetActive(Arrows, true);
            SetChild(b, kCover, false);
            if (auto shine = b->GetComponent<Shine>()) shine->SetEnabled(true);
        }
        flag = false;
    } else if (displayText) {
        displayText->text = FormatWait(secondsLeft);
    }
}

void DailyReward7::GetReward() {
    int day = SavedState::Day.Get();
    // MyFun reads the saved day itself, so it must run before that day is moved on.
    MyFun();
    SoundManager::Click();
    if (day >= 0 && day < int(rewardButton.size()) && rewardButton[size_t(day)])
        rewardButton[size_t(day)]->SetEnabled(false); // it no longer reacts
    if (!canGetReward) return;
    // Day 0 pays 500 and day 6 pays 3500; a day outside the range gives 0 and takes the warning
    // branch.
    if (int amount = RewardFor(day); amount > 0) {
        SetActive(ClaimedNextBtn, true);
        SetActive(Nextbtn, true);
        SavedState::Day.Set(day + 1);
        ShowRewrdMsg(day + 1, amount, "Coins");
        SavedState::ClaimDay[day].Set(1);
        if (auto wallet = CoinsManager::Instance()) wallet->AddCoins(amount);
        // The seventh claim has just saved 7; putting back 0 makes the next open claim clear the
        // marks and begin a new cycle.
        if (day == kDays - 1) SavedState::Day.Set(0);
    } else {
        Log::Warning("\"Day\" holds " + std::to_string(day) + ", outside 0..6: no coins paid");
    }
    Ref<DailyReward7> me = self<DailyReward7>();
    Invoke(
        [me] {
            if (me) me->PlayLevelupSound();
        },
        0.12f);
    // The same stamp goes to the field and the saved state, so the running check and a later Start
    // count from the same moment.
    lastRewarded = LocalClock::NowTicks();
    SavedState::LastRewarded.Set(ClockTicks::ToText(lastRewarded));
    canGetReward = false;
}

void DailyReward7::RewardAd() {
    SoundManager::Click();
    // The callbacks hold a handle and test it when they run, because the component may be gone
    // before the video ends.
    Ref<DailyReward7> me = self<DailyReward7>();
    RewardedVideo::Request(
        [me] {
            if (me) me->GiveReward();
        },
        [me] {
            if (me) me->AdNotAvailable();
        },
        0);
}

void DailyReward7::GiveReward() {
    SavedState::LastRewarded.Set("0");
    lastRewarded = ClockTicks::Parse(SavedState::LastRewarded.Get(), SavedState::LastRewarded.name);
}

void DailyReward7::AdNotAvailable() {
    RewardedVideo::ShowNoAd();
}

void DailyReward7::CheckRewardPanelEnableDisable() {
    if (CanGetReward()) {
        canGetReward = true;
        SetActive(DailyRewardPanel, true);
    } else {
        SetActive(DailyRewardPanel, false);
    }
}

void DailyReward7::PanelCloseClick() {
    SoundManager::Click();
    SetActive(DailyRewardPanel, false);
}

void DailyReward7::PlayLevelupSound() {
    if (GetRewardSound) GetRewardSound->Play();
}

void DailyReward7::SetInteractableFalse() {
    for (int i = 0; i < int(rewardButton.size()); ++i) SetChild(DayButton(i), kClaimed, false);
}

void DailyReward7::ResetAll() {
    // Covers all seven saved flags however many buttons the panel has; SetInteractableFalse hides
    // the marks on the buttons.
    for (int i = 0; i < kDays; ++i) SavedState::ClaimDay[i].Set(0);
}

void DailyReward7::CheckOnStart() {
    for (int i = 0; i < kDays; ++i) {
        if (SavedState::ClaimDay[i].Get() != 1) continue;
        GameObject* b = DayButton(i);
        SetChild(b, kClaimed, true);
        SetChild(b, kCover, false);
    }
}

void DailyReward7::MyFun() {
    GameObject* b = DayButton(SavedState::Day.Get());
    if (!b) return;
    if (auto shine = b->GetComponent<Shine>()) shine->SetEnabled(false);
    SetChild(b, kCover, false);
    SetChild(b, kClaimed, true);
    b->transform().SetLocalScale({1, 1, 1});
}

// Shows only the amount; the day and the reward type are ignored. The text is written into the
// template before it is copied, so the copy carries it.
void DailyReward7::ShowRewrdMsg(int, int reward, const std::string&) {
    if (!RewardPopupTemplate) return;
    GameObject* t = RewardPopupTemplate.get();
    // The message sits at child path 0 / 0 / 1 / 0 of the pop-up.
    GameObject* g = t;
    // A missing child leaves g null for the rest of the walk, and the pop-up then appears with its
    // text unchanged.
    for (int i : {0, 0, 1, 0}) g = g && i < g->childCount() ? g->GetChild(i) : nullptr;
    if (g)
        if (auto text = g->GetComponent<Text>())
            text->text = "YOU GOT " + std::to_string(reward) + "  CASH";
    GameObject* copy = GameObject::Instantiate(t, t->parent());
    copy->name = "RewardPopup";
    copy->SetActive(true);
}
