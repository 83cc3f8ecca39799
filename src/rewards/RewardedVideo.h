#pragma once
#include <functional>

// The rewarded-video gate of the menus: without network the menu services'
// no-internet notice and nothing else; otherwise a rewarded video whose
// success grants the reward and whose failure shows the no-ad notice (unless
// another failure handler is given). The click sound is the caller's.
namespace RewardedVideo {
bool NetworkReachable();
void Request(std::function<void()> onSuccess, std::function<void()> onFailure = nullptr,
             int adIndex = -1);
void ShowNoInternet();
void ShowNoAd();
} // namespace RewardedVideo
