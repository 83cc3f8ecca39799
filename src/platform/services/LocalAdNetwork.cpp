/*
 * Decides which ad shows and when, from requests, touches and the real-time clock that Tick
 * advances. A full-screen ad lives in `showing_`: a request fills it, Tick counts it down, and
 * Close hands over to Finish, which empties it and then starts a waiting rewarded video or calls
 * one of the stored callbacks. Drawing and the close button's rectangle are left to AdPanels.
 */
#include "platform/services/LocalAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/services/AdPanels.h"
#include <algorithm>
#include <cstdio>

namespace {
std::shared_ptr<AdService>& Instance() {
    static std::shared_ptr<AdService> s = std::make_shared<LocalAdNetwork>();
    return s;
}
} // namespace

AdService& AdService::Get() {
    return *Instance();
}
// The old service is released here unless someone else owns it, so references taken from Get
// earlier must not be kept. Get dereferences the new pointer, which must not be null.
void AdService::Set(std::shared_ptr<AdService> s) {
    Instance() = std::move(s);
}

void LocalAdNetwork::ShowBanner(int position) {
    if (position >= 1 && position <= 3 && fill) banners_[size_t(position)] = true;
}

void LocalAdNetwork::HideBanner(int position) {
    if (position >= 1 && position <= 3) banners_[size_t(position)] = false;
}

void LocalAdNetwork::HideAllBanners() {
    banners_.fill(false);
}

bool LocalAdNetwork::BannerVisible(int position) const {
    return position >= 1 && position <= 3 && banners_[size_t(position)];
}

float LocalAdNetwork::TopBannerHeight(Vector2 screen) const {
    return BannerVisible(1) || BannerVisible(2) ? AdPanels::TopBannerReach(screen) : 0.f;
}

void LocalAdNetwork::ShowInterstitial() {
    if (!fill || showing_.kind != Kind::None) return;
    // Formatted in place: a refusal comes in play, often.
    char line[96];
    // The first failing check decides the log line. A refusal leaves `lastInterstitial_` alone, so
    // it does not lengthen the wait: with the default interval, one shown at 130 s allows the next
    // from 310 s, however often it is asked for in between.
    if (clock_ < sessionGrace) {
        std::snprintf(line, sizeof line,
                      "Ad network: no interstitial in the session's first %d s (%d s in)",
                      int(sessionGrace), int(clock_));
        Log::Info(line);
        return;
    }
    if (double since = clock_ - lastInterstitial_; since < interstitialInterval) {
        std::snprintf(line, sizeof line, "Ad network: no interstitial, the last one was %d s ago",
                      int(since));
        Log::Info(line);
        return;
    }
    if (float speed = playerSpeed ? playerSpeed() : 0.f; speed > movingSpeedLimit) {
        std::snprintf(line, sizeof line, "Ad network: no interstitial while moving at %d km/h",
                      int(speed));
        Log::Info(line);
        return;
    }
    lastInterstitial_ = clock_;
    showing_ = {Kind::Interstitial, interstitialSeconds, interstitialSeconds};
    ++shownCount_;
    Log::Info("Ad network: interstitial shown");
}

void LocalAdNetwork::ShowRewarded(Callback onSuccess, Callback onFailure) {
    // One rewarded request may queue behind an interstitial; a second one fails through its own
    // callback and leaves the stored pair untouched.
    bool canWait = showing_.kind == Kind::Interstitial && !rewardedWaits_;
    if (!fill || (showing_.kind != Kind::None && !canWait)) {
        Log::Info("Ad network: no rewarded video available");
        if (onFailure) onFailure();
        return;
    }
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    if (canWait) {
        rewardedWaits_ = true;
        Log::Info("Ad network: rewarded video waits for the interstitial");
        return;
    }
    StartRewarded();
}

void LocalAdNetwork::StartRewarded() {
    showing_ = {Kind::Rewarded, rewardedSeconds, rewardedSeconds};
    ++shownCount_;
    Log::Info("Ad network: rewarded video shown");
}

void LocalAdNetwork::Tick(float realDelta) {
    clock_ += realDelta;
    if (showing_.kind == Kind::None) return;
    // Time left over when a panel ends is not carried on: a rewarded video that waited starts with
    // its full countdown.
    showing_.secondsLeft = std::max(0.f, showing_.secondsLeft - realDelta);
    if (showing_.secondsLeft <= 0.f && autoClose) Close();
}

void LocalAdNetwork::Close() {
    if (showing_.kind == Kind::None) return;
    Finish(showing_.secondsLeft <= 0.f);
}

void LocalAdNetwork::TouchEnded(Vector2 point, Vector2 screen) {
    if (AdPanels::CloseAvailable(*this) && AdPanels::CloseButton(screen).Contains(point)) Close();
}

void LocalAdNetwork::Draw(const Scene&, Vector2 screen, UiDrawList& out) const {
    AdPanels::Draw(*this, screen, out);
}

const AdPanels::Placement& LocalAdNetwork::PlacedBanners(const std::vector<UiNode>& nodes,
                                                         Vector2 screen) const {
    std::array<bool, 4> visible{};
    for (int pos = 1; pos <= 3; ++pos) visible[size_t(pos)] = BannerVisible(pos);
    return bannerLayout_.Over(visible, nodes, screen);
}

void LocalAdNetwork::Finish(bool watched) {
    Kind kind = showing_.kind;
    // Cleared before anything else starts: StartRewarded fills it again, and a callback may ask
    // for a new ad, which would be refused while this one still counted as showing.
    showing_ = {};
    if (kind == Kind::Interstitial) {
        if (rewardedWaits_) {
            rewardedWaits_ = false;
            StartRewarded();
        }
        return;
    }
    // Moved out before the calls for the same reason: a callback that calls ShowRewarded stores a
    // new pair, which must not be wiped afterwards.
    Callback success = std::move(onSuccess_), failure = std::move(onFailure_);
    onSuccess_ = onFailure_ = nullptr;
    Log::Info(watched ? "Ad network: rewarded video watched"
                      : "Ad network: rewarded video closed early");
    if (watched && success) success();
    if (!watched && failure) failure();
}
