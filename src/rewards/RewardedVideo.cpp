/*
 * Checks the network before asking the ad service for a video, and passes on the caller's
 * callbacks; the notices need a GeneralScript and are skipped without one.
 */
#include "rewards/RewardedVideo.h"
#include "app/GeneralScript.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"

namespace RewardedVideo {
bool NetworkReachable() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void ShowNoInternet() {
    if (auto gs = GeneralScript::instance) gs->ShowNoInternetPanel();
}

void ShowNoAd() {
    if (auto gs = GeneralScript::instance) gs->ShowNoAdPanel();
}

void Request(std::function<void()> onSuccess, std::function<void()> onFailure, int adIndex) {
    if (!NetworkReachable()) {
        ShowNoInternet();
        // Neither callback runs on this path.
        return;
    }
    if (!onFailure) onFailure = ShowNoAd;
    // 0 is a real index; a negative one selects the overload without an index.
    if (adIndex >= 0)
        AdService::Get().ShowRewarded(adIndex, std::move(onSuccess), std::move(onFailure));
    else
        AdService::Get().ShowRewarded(std::move(onSuccess), std::move(onFailure));
}
} // namespace RewardedVideo
