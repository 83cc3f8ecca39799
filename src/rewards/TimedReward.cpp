/*
 * Keeps one reward's cool-down by storing the tick of the last click as text in the saved state.
 * Start loads that tick into lastTimeClicked, RegisterClick replaces both copies, and Update
 * derives the wait from it to set the button and the texts.
 */
#include "rewards/TimedReward.h"
#include "app/SavedState.h"
#include "platform/services/Application.h"
#include "rewards/ClockTicks.h"
#include <cmath>
#include <cstdio>

void TimedReward::Start() {
    if (SavedState::FirstTime[number_].Get() == 0) {
        // FirstTime is 1 from here on, so later starts keep the stored click instead of resetting
        // it.
        SavedState::LastTimeClicked[number_].Set("0");
        SavedState::FirstTime[number_].Set(1);
    }
    auto key = SavedState::LastTimeClicked[number_];
    lastTimeClicked = ClockTicks::Parse(key.Get(), key.name);
}

float TimedReward::SecondsLeft() const {
    uint64_t elapsedMs = ClockTicks::MillisecondsSince(lastTimeClicked);
    return (msToWait - float(elapsedMs)) / 1000.f;
}

bool TimedReward::IsReady() const {
    return SecondsLeft() < 0.f;
}

void TimedReward::RegisterClick() {
    lastTimeClicked = LocalClock::NowTicks();
    SavedState::LastTimeClicked[number_].Set(ClockTicks::ToText(lastTimeClicked));
}

std::string TimedReward::FormatTime(float x) {
    // Worked example: 3725 seconds gives h = 1, rest = 125, m = 2 and s = 5, printed as "1:02:
    // 05".
    int h = int(std::floor(x / 3600.f));
    float rest = x - 3600.f * float(h);
    int m = int(std::floor(rest / 60.f));
    int s = int(std::lround(std::fmod(rest, 60.f)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d: %02d", h, m, s);
    return buf;
}

void TimedReward::Update() {
    bool ready = IsReady();
    if (guardedButton) guardedButton->interactable = ready;
    if (ready) {
        if (TimerVS) TimerVS->text = " ";
        return;
    }
    std::string time = FormatTime(SecondsLeft());
    if (TimerVS) TimerVS->text = time;
    if (RewardStatusText) RewardStatusText->text = "rewarded add will be back after " + time;
}
