/*
 * Turns on the picture that belongs to the saved day count, once per Start and from a routine, and
 * plays the click sound on Close.
 */
#include "rewards/objectoff.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "platform/core/Log.h"

void objectoff::Start() {
    StartCoroutine(ShowClaimedDay());
}

Routine objectoff::ShowClaimedDay() {
    co_await WaitForSeconds{0.f};
    if (RewardImages.empty()) co_return;
    int n = int(RewardImages.size());
    // Day counts from 1 and the list from 0, so Day 3 picks picture 2. The clamp below relies on
    // the list not being empty, hence the early exit.
    int index = SavedState::Day.Get() - 1;
    // After the seventh claim "Day" is already 0 again: that claim was the
    // last day's.
    if (index == -1) index = n - 1;
    if (index < 0 || index >= n) {
        Log::Warning("Reward picture " + std::to_string(index) + " out of range; clamped");
        index = std::clamp(index, 0, n - 1);
    }
    if (RewardImages[size_t(index)]) RewardImages[size_t(index)]->SetActive(true);
}

void objectoff::Close() {
    SoundManager::Click();
}

void CheckRewardDay::OnEnable() {
    StartCoroutine(Idle());
}

Routine CheckRewardDay::Idle() {
    co_await WaitForSeconds{1.f};
}
