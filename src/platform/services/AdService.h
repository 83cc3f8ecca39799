#pragma once
#include "platform/core/Math.h"
#include <functional>
#include <memory>

class Scene;
class UiDrawList;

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

    // What the service itself puts on the game's screen. A service whose ads
    // are drawn outside the game's view keeps these defaults.
    // A full-screen ad is up: it takes every touch.
    virtual bool CoversScreen() const { return false; }
    // A finger lifted at `point` (screen pixels, origin bottom-left) while
    // the full-screen ad is up.
    virtual void TouchEnded(Vector2 point, Vector2 screen) {
        (void)point;
        (void)screen;
    }
    // How far down from the top edge the service's own banner reaches (so
    // other overlays keep clear of it).
    virtual float TopBannerHeight(Vector2 screen) const {
        (void)screen;
        return 0.f;
    }
    // Draws the banners and the full-screen ad over the scene's interface, as
    // `out` holds it this frame (BuildSceneUi placed its widgets).
    virtual void Draw(const Scene& scene, Vector2 screen, UiDrawList& out) const {
        (void)scene;
        (void)screen;
        (void)out;
    }

    // The process-wide instance; it outlives every scene.
    static AdService& Get();
    static void Set(std::shared_ptr<AdService> service);
};
