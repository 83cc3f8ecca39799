#include "app/SavedState.h"
#include "menus/BVehicleSelectionScript.h"
#include "platform/services/LocalAdNetwork.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// The menu on the local ad network, as a player meets it.

namespace {
const std::string P = "MainMenu/Canvas/";
} // namespace

TEST(LocalAdsFlow, TryTappedWhileTheInterstitialShowsPlaysTheVideoAfterIt) {
    Harness::Options o;
    o.firstScene = "MainMenu";
    o.fakeAds = false;
    Harness h(o);
    LocalAdNetwork& ads = h.services().ads();
    h.Step();
    h.Tap(P + "ProfilePanel/Window/Save");
    h.RunFor(2.1f);
    h.Tap(P + "MainmenuPanel/Play");
    ASSERT_TRUE(h.RunUntil([&] { return h.active(P + "VehicleSelectionPanel/Play"); }, 4.f));
    h.Tap(P + "VehicleSelectionPanel/Right");
    ASSERT_EQ(BVehicleSelectionScript::instance->CarIndex, 1);
    ASSERT_EQ(ads.showing().kind, LocalAdNetwork::Kind::Interstitial);
    h.Tap(P + "VehicleSelectionPanel/CarBuy/Try");
    EXPECT_FALSE(h.active(P + "NoAdPanel"));
    EXPECT_TRUE(h.RunUntil([] { return SavedState::TryBus[1].Get() == 1; }, 10.f));
    EXPECT_FALSE(h.active(P + "NoAdPanel"));
}
