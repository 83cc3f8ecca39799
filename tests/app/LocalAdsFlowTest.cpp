#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "menus/BVehicleSelectionScript.h"
#include "platform/input/TouchTracker.h"
#include "platform/services/AdPanels.h"
#include "platform/services/Application.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// The game on the local ad network, as a player meets it: where its banners
// sit on the real screens, and a rewarded video asked for during an
// interstitial.

using namespace SavedState;

namespace {
const std::string P = "MainMenu/Canvas/";

Harness OnLocalAds(const std::string& scene, std::function<void()> before = {}) {
    Harness::Options o;
    o.firstScene = scene;
    o.fakeAds = false;
    o.before = std::move(before);
    Harness h(o);
    h.Step();
    return h;
}

// A fresh menu once the player has saved the profile.
Harness MenuAfterProfile() {
    Harness h = OnLocalAds("MainMenu");
    h.Tap(P + "ProfilePanel/Window/Save");
    h.RunFor(2.1f);
    return h;
}

struct ScreenCase {
    Vector2 size;
    ScreenInsets insets;
};
// Phones and tablets from 4:3 to 21:9; the widest with a notch at its left.
const ScreenCase kScreens[] = {{{1280, 720}, {}},
                               {{1920, 1080}, {}},
                               {{2400, 1080}, {}},
                               {{1600, 1200}, {}},
                               {{2960, 1440}, {130, 0, 0, 0}}};

bool Inside(const UiRect& r, const UiRect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// The banners shown over the scene keep to the safe area, the corner banners
// to its top third, and none covers a widget (the panels' boxes, buttons and
// labels) or another banner. Returns how many were placed.
int ExpectConsiderate(Harness& h, const LocalAdNetwork& ads, const std::string& what) {
    int placed = 0;
    for (const ScreenCase& c : kScreens) {
        Screen::safeInsets = c.insets;
        const std::string at =
            what + " at " + std::to_string(int(c.size.x)) + "x" + std::to_string(int(c.size.y));
        UiRect safe = AdPanels::SafeArea(c.size);
        AdPanels::Placement p = AdPanels::PlaceOver(ads, h.scene(), c.size);
        std::vector<UiRect> widgets =
            AdPanels::InterfaceRects(UiLayout::Build(h.scene(), c.size), c.size);
        for (int pos = 1; pos <= 3; ++pos) {
            if (!p[size_t(pos)]) continue;
            ++placed;
            UiRect r = *p[size_t(pos)];
            EXPECT_TRUE(Inside(r, safe)) << "banner " << pos << " " << at;
            if (pos != 3) {
                EXPECT_GE(r.y, safe.y + safe.h * 2.f / 3.f) << "banner " << pos << " " << at;
            }
            for (const UiRect& w : widgets)
                EXPECT_FALSE(AdPanels::Overlap(r, w))
                    << "banner " << pos << " covers a widget " << at;
            for (int other = pos + 1; other <= 3; ++other) {
                if (p[size_t(other)]) {
                    EXPECT_FALSE(AdPanels::Overlap(r, *p[size_t(other)]))
                        << pos << " and " << other << " " << at;
                }
            }
        }
    }
    Screen::safeInsets = {};
    return placed;
}
} // namespace

TEST(LocalAdsFlow, BannersKeepToTheTopCornersAndTheHouseAdOffEveryPanel) {
    {
        Harness h = MenuAfterProfile();
        LocalAdNetwork& ads = h.services().ads();
        h.Tap(P + "DailyRewardPanel/Window/Close");
        EXPECT_EQ(ExpectConsiderate(h, ads, "main menu"), 2 * int(std::size(kScreens)));
        for (const char* dialog : {"SettingsPanel", "ExitDialog"}) {
            h.find(P + dialog)->SetActive(true);
            ads.ShowBanner(3);
            EXPECT_EQ(ExpectConsiderate(h, ads, dialog), 3 * int(std::size(kScreens)));
            h.find(P + dialog)->SetActive(false);
        }
    }
    Harness h = OnLocalAds("GamePlayCity", [] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(0);
        Rateus.Set(1); // straight to the result panel
    });
    LocalAdNetwork& ads = h.services().ads();
    h.Hold("OverlayCanvas/StartPanel/StartEngineBtn", 1.7f);
    h.Step();
    // Room for both banners in the driving view on every screen.
    EXPECT_EQ(ExpectConsiderate(h, ads, "driving"), 2 * int(std::size(kScreens)));

    h.Tap("Canvas/Dashboard/PauseBtn");
    h.RunFor(2.2f);
    ASSERT_TRUE(ads.BannerVisible(3));
    EXPECT_EQ(ExpectConsiderate(h, ads, "pause panel"), 3 * int(std::size(kScreens)));
    h.Tap("OverlayCanvas/PausePanel/Box/Resume");
    h.RunFor(0.5f);

    GameplayScript::instance->Lifecycle().GameComplete();
    ASSERT_TRUE(h.RunUntil([&] { return ads.BannerVisible(3); }, 10.f));
    EXPECT_EQ(ExpectConsiderate(h, ads, "result"), 3 * int(std::size(kScreens)));
}

TEST(LocalAdsFlow, TryTappedWhileTheInterstitialShowsPlaysTheVideoAfterIt) {
    Harness h = MenuAfterProfile();
    LocalAdNetwork& ads = h.services().ads();
    ads.sessionGrace = 0.f;
    h.Tap(P + "MainmenuPanel/Play");
    ASSERT_TRUE(h.RunUntil([&] { return h.active(P + "VehicleSelectionPanel/Play"); }, 4.f));
    h.Tap(P + "VehicleSelectionPanel/Right");
    ASSERT_EQ(BVehicleSelectionScript::instance->CarIndex, 1);
    ASSERT_EQ(ads.showing().kind, LocalAdNetwork::Kind::Interstitial);
    h.Tap(P + "VehicleSelectionPanel/CarBuy/Try");
    EXPECT_FALSE(h.active(P + "NoAdPanel"));
    EXPECT_TRUE(h.RunUntil([] { return TryBus[1].Get() == 1; }, 10.f));
    EXPECT_FALSE(h.active(P + "NoAdPanel"));
}

// A full-screen ad takes the menu's touches (the game lays the ad network
// over every interface): a tap on the menu's Play does nothing, the close
// button closes the ad only once its countdown is over, and the menu then
// answers again.
TEST(LocalAdsFlow, AFullScreenAdTakesTheTouchesUntilItsCloseButton) {
    Harness h = MenuAfterProfile();
    LocalAdNetwork& ads = h.services().ads();
    ads.autoClose = false;
    h.Tap(P + "DailyRewardPanel/Window/Close");
    const Vector2 screen{float(Screen::width), float(Screen::height)};
    TouchTracker touches;
    auto tapAt = [&](Vector2 p) {
        h.engine().onPollInput.push_back([&] { touches.Down(TouchTracker::kMouse, p); });
        h.Step();
        h.engine().onPollInput.back() = [&] { touches.Up(TouchTracker::kMouse, p); };
        h.Step();
        h.engine().onPollInput.pop_back();
    };
    const std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
    Vector2 play{0, 0};
    for (const UiNode& n : nodes)
        if (n.object == h.find(P + "MainmenuPanel/Play")) play = n.ScreenBounds().centre();
    ASSERT_TRUE(h.active(P + "MainmenuPanel/Play"));

    ads.interstitialInterval = ads.sessionGrace = 0.f;
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.CoversScreen());
    tapAt(play);
    EXPECT_TRUE(h.active(P + "MainmenuPanel"));
    Vector2 close = AdPanels::CloseButton(screen).centre();
    tapAt(close); // the countdown runs: no close button yet
    EXPECT_TRUE(ads.CoversScreen());
    h.RunFor(ads.interstitialSeconds + 0.1f);
    ASSERT_TRUE(ads.CoversScreen());
    tapAt(close);
    EXPECT_FALSE(ads.CoversScreen());
    tapAt(play);
    EXPECT_TRUE(h.RunUntil([&] { return h.active(P + "VehicleSelectionPanel"); }, 4.f));
}

// The game tells the ad network how fast the bus goes: no interstitial while
// it drives, one once it stands.
TEST(LocalAdsFlow, NoInterstitialWhileTheBusDrives) {
    Harness h = OnLocalAds("GamePlayCity", [] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(0);
    });
    LocalAdNetwork& ads = h.services().ads();
    ads.sessionGrace = 0.f;
    Ref<VehicleController> bus = VehicleController::activePlayerVehicle;
    ASSERT_TRUE(bus);
    bus->speed = 40.f;
    AdService::Get().ShowInterstitial();
    EXPECT_FALSE(ads.CoversScreen());
    bus->speed = 0.f;
    AdService::Get().ShowInterstitial();
    EXPECT_TRUE(ads.CoversScreen());
}
