#pragma once
#include "platform/services/AdService.h"
#include "platform/services/BannerLayout.h"
#include <array>
#include <functional>
#include <string>

// Our own ad network: it shows its own full-screen panels (a countdown, then a
// close button) and banners. A rewarded video pays only when watched to the
// end. With no fill it has nothing to show: interstitials are skipped and
// rewarded requests fail at once. A rewarded video asked for while an
// interstitial shows waits for it to close, then plays. Interstitials are
// paced: at most one per `interstitialInterval` of real time, none in the
// session's first `sessionGrace` seconds and none while the player moves
// faster than `movingSpeedLimit`; such a request has no fill. It ticks in
// real time, so ads run while the game is paused. Headless, a shown ad closes
// itself when its countdown ends.
class LocalAdNetwork : public AdService {
public:
    enum class Kind { None, Interstitial, Rewarded };
    struct Showing {
        Kind kind = Kind::None;
        float secondsLeft = 0.f; // countdown; the close button appears at 0
        float duration = 0.f;
    };

    float interstitialSeconds = 3.f;
    float rewardedSeconds = 5.f;
    float interstitialInterval = 180.f; // real seconds from one shown to the next
    float sessionGrace = 120.f;         // real seconds of a session without one
    float movingSpeedLimit = 5.f;       // km/h: walking pace
    // How fast the player moves now, km/h (the game sets it; empty: standing).
    std::function<float()> playerSpeed;
    bool fill = true;
    bool autoClose = true; // close when the countdown ends (headless, tests, demo)

    void ShowBanner(int position) override;
    void HideBanner(int position) override;
    void HideAllBanners() override;
    void ShowInterstitial() override;
    void ShowRewarded(Callback onSuccess, Callback onFailure) override;

    // Its own panels on the game's screen (drawn by AdPanels).
    bool CoversScreen() const override { return showing_.kind != Kind::None; }
    // A lift on the close button, once it shows, closes the panel.
    void TouchEnded(Vector2 point, Vector2 screen) override;
    void Draw(const Scene& scene, Vector2 screen, UiDrawList& out) const override;

    // Once a frame with the real frame time.
    void Tick(float realDelta);
    // The player closed the panel: a rewarded video pays only if it was watched
    // to the end.
    void Close();

    const Showing& showing() const { return showing_; }
    bool BannerVisible(int position) const;
    float TopBannerHeight(Vector2 screen) const override;
    int shownCount() const { return shownCount_; }
    // Where its banners sit over the frame's widgets (kept while nothing changes).
    const AdPanels::Placement& PlacedBanners(const std::vector<UiNode>& nodes,
                                             Vector2 screen) const;
    const BannerLayout& bannerLayout() const { return bannerLayout_; }

private:
    void Finish(bool watched);
    Showing showing_;
    std::array<bool, 4> banners_{};
    void StartRewarded();
    Callback onSuccess_, onFailure_; // of the rewarded video showing or waiting
    bool rewardedWaits_ = false;     // for the interstitial that shows
    double clock_ = 0;               // real seconds ticked
    double lastInterstitial_ = -1e9; // when the last one was shown
    int shownCount_ = 0;
    mutable BannerLayout bannerLayout_; // a cache of where the banners go
};
