/*
 * Runs a countdown that shows one star each time it expires, then stops until the reset action is
 * pressed. Reset hides the stars and rearms the countdown, and Start calls it so the first run
 * begins the same way.
 */
#include "effects/StarFxControllerNew.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void StarFxControllerNew::Awake() {
    myStarFxController = self<StarFxControllerNew>();
    Input::BindAction(kResetAction, {"Down"});
}

void StarFxControllerNew::OnDestroy() {
    Input::BindAction(kResetAction, {}); // the action is disabled with its owner
}

void StarFxControllerNew::Reset() {
    for (auto& star : starFX)
        if (star) star->SetActive(false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void StarFxControllerNew::Update() {
    if (Input::GetActionDown(kResetAction)) Reset();
    if (isEnd) return;
    currentDelay -= Time::deltaTime;
    if (currentDelay > 0.f) return;
    int count = std::min<int>(ea, int(starFX.size()));
    // The end is noticed one delay after the last star: with 3 stars and 0.5 s they appear at
    // about 0.5, 1.0 and 1.5 s, and isEnd is set at about 2.0 s.
    if (currentEa >= count) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
        return;
    }
    currentDelay = delay;
    if (starFX[size_t(currentEa)]) starFX[size_t(currentEa)]->SetActive(true);
    ++currentEa;
}
