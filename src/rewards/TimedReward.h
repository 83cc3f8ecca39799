#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <cstdint>
#include <string>

// A cool-down timer of one reward button: remembers the last click in the
// saved state ("FirstTime" n, "LastTimeClicked" n), tells whether the wait is
// over and shows the time still to wait. It pays nothing itself. The five
// numbered timers DailyReward1..5 are this with their own keys.
class TimedReward : public Behaviour {
public:
    Ref<Text> TimerVS;          // remaining time, or a single space when ready
    Ref<Text> RewardStatusText; // the waiting message
    float msToWait = 0.f;       // the cool-down; 0 is always ready
    uint64_t lastTimeClicked = 0;
    // The button this timer guards: usable only when ready (optional).
    Ref<Button> guardedButton;

    bool IsReady() const;
    void RegisterClick();
    // Seconds still to wait; below 0 once ready.
    float SecondsLeft() const;
    // "h:mm: ss", hours without leading zeros, seconds rounded.
    static std::string FormatTime(float secondsLeft);

protected:
    explicit TimedReward(int number) : number_(number) {}
    void Start() override;
    void Update() override;

private:
    int number_;
};
