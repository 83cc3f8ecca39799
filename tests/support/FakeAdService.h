/*
 * Stands in for the ad network in tests: requests are logged as text, and a rewarded request is
 * answered at once or kept until Finish, depending on the rewarded field.
 */
#pragma once
#include "platform/services/AdService.h"
#include <string>
#include <vector>

// A scripted ad service: records every call; rewarded requests succeed, fail
// or wait for the test to decide.
class FakeAdService : public AdService {
public:
    enum class Rewarded { Succeed, Fail, Hold };
    Rewarded rewarded = Rewarded::Succeed;
    std::vector<std::string> calls; // "ShowBanner 1", "ShowInterstitial", "ShowRewarded", ...

    void ShowBanner(int p) override { calls.push_back("ShowBanner " + std::to_string(p)); }
    void HideBanner(int p) override { calls.push_back("HideBanner " + std::to_string(p)); }
    void HideAllBanners() override { calls.push_back("HideAllBanners"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowRewarded(Callback ok, Callback fail) override {
        calls.push_back("ShowRewarded");
        // A callback runs inside the request itself. The last branch also takes a request whose
        // chosen callback is empty, and a newer held request replaces an older one.
        if (rewarded == Rewarded::Succeed && ok)
            ok();
        else if (rewarded == Rewarded::Fail && fail)
            fail();
        else {
            heldSuccess = std::move(ok);
            heldFailure = std::move(fail);
        }
    }
    // Ends a held rewarded video.
    void Finish(bool watched) {
        // Emptied before the call, so a callback that asks for another video can have that one
        // held.
        auto ok = std::move(heldSuccess), fail = std::move(heldFailure);
        heldSuccess = heldFailure = nullptr;
        if (watched && ok) ok();
        if (!watched && fail) fail();
    }
    // Matches the whole text: "ShowBanner 1" does not count "ShowBanner 2".
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
    Callback heldSuccess, heldFailure;
};
