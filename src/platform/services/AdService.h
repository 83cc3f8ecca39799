#pragma once
#include <functional>
#include <memory>

// The long-lived advertising service: banners at positions 1 to 3,
// interstitials, and rewarded videos that report success or failure.
class AdService {
public:
    using Callback = std::function<void()>;
    virtual ~AdService() = default;

    virtual void ShowBanner(int position) = 0;
    virtual void HideBanner(int position) = 0;
    virtual void HideAllBanners() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded(Callback onSuccess, Callback onFailure) = 0;
    virtual void ShowRewarded(int adIndex, Callback onSuccess, Callback onFailure) {
        (void)adIndex;
        ShowRewarded(std::move(onSuccess), std::move(onFailure));
    }

    // The process-wide instance; it outlives every scene.
    static AdService& Get();
    static void Set(std::shared_ptr<AdService> service);
};
