/*
 * Follows the whole way from the profile screen to a gameplay scene, and the way back through the
 * Back buttons. The steps come from MenuDriver and must run in screen order, since each one taps a
 * button of the screen opened by the step before. After each step the test checks both the panel
 * change and the key that was stored.
 */
#include "app/SavedState.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MenuDriver.h"
#include "platform/ui/Graphic.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

// From a fresh store: profile, main menu, garage, mode, level and weather, to
// the gameplay scene of the mode loading behind the loading screen.
TEST(MenuFlow, FreshStoreReachesTheChosenGameplayScene) {
    struct Case {
        std::string modeButton, content, modeName;
        int level;
        std::string scene;
        // A reference to the shared key, so it is read after the flow has written it.
        const IntKey& levelKey;
    };
    for (const Case& c :
         {Case{"CityMode", "CityLevels", "CityMode", 0, "GamePlayCity", LevelIndexCityMode},
          Case{"HighwayMode", "HighwayLevels", "Highway", 3, "HighwayLevel3", LevelIndexHighway}}) {
        Harness h = Menu([&] {
            // Level 0 opens by itself, but Highway level 3 needs its flag beforehand; otherwise
            // the tap would offer a video instead of starting the level.
            if (c.level > 0) BuyLevelHighwayMode[c.level].Set(1);
        });
        ASSERT_TRUE(h.active(P + "ProfilePanel")) << c.modeButton;
        EXPECT_FALSE(h.active(P + "MainmenuPanel"));

        SaveProfile(h);
        EXPECT_EQ(ProfileName.Get(), "PLAYER");
        EXPECT_EQ(SetProfile.Get(), 1);
        ASSERT_TRUE(h.active(P + "MainmenuPanel"));
        EXPECT_FALSE(h.active(P + "ProfilePanel"));

        OpenGarage(h);
        ASSERT_TRUE(h.active(P + "VehicleSelectionPanel"));
        EXPECT_FALSE(h.active(P + "MainmenuPanel"));
        EXPECT_TRUE(h.active("MainMenu/Gerage/Buses/Bus0"));

        ConfirmBus(h);
        EXPECT_EQ(Vehicle.Get(-1), 0);
        ASSERT_TRUE(h.active(P + "ModePanel"));

        ChooseMode(h, c.modeButton);
        EXPECT_EQ(ModeName.Get(), c.modeName);
        ASSERT_TRUE(h.active(LevelButton(c.content, c.level))) << c.modeButton;
        EXPECT_FALSE(h.active(P + "ModePanel"));
        EXPECT_FALSE(h.active(LevelButton(c.content, c.level) + "/Lock"));

        ChooseLevel(h, c.content, c.level);
        // The -1 default keeps an unwritten key from passing as level 0.
        EXPECT_EQ(c.levelKey.Get(-1), c.level);
        ASSERT_TRUE(h.active(WeatherButton(0)));
        EXPECT_FALSE(h.active(P + "LevelSelectionPanel"));

        h.Tap(WeatherButton(0));
        EXPECT_EQ(Weather.Get(-1), 0);
        EXPECT_TRUE(h.active(P + "LoadingPanel"));
        h.RunFor(2.5f);
        // Loading takes longer than the 2.5 seconds run so far, so the menu is still the current
        // scene; the gameplay scene must follow within 2 more.
        EXPECT_EQ(h.scene().name(), "MainMenu");
        EXPECT_EQ(h.ads().Count("ShowInterstitial"), 4); // profile, Play, mode, weather
        ASSERT_TRUE(h.RunUntil([&] { return h.scene().name() == c.scene; }, 2.f)) << c.scene;
        EXPECT_EQ(ModeName.Get(), c.modeName);
    }
}

TEST(MenuFlow, BackButtonsWriteNothingAndReturnToThePreviousScreen) {
    Harness h = Menu();
    ToLevelList(h, "OffroadMode");
    // Puts a known value in the key, so that a Back button writing to it would show at the end.
    ModeName.Set("Offroad");
    h.Tap(P + "LevelSelectionPanel/Back");
    h.Step(2);
    EXPECT_TRUE(h.active(P + "ModePanel"));
    EXPECT_FALSE(h.active(P + "LevelSelectionPanel/OffroadLevels"));
    h.Tap(P + "ModePanel/Back");
    EXPECT_TRUE(h.active(P + "VehicleSelectionPanel"));
    h.Tap(P + "VehicleSelectionPanel/Back");
    h.Step(2);
    EXPECT_TRUE(h.active(P + "MainmenuPanel"));
    EXPECT_EQ(ModeName.Get(), "Offroad");
    // Bus 0 was stored when the garage was confirmed on the way in, and going back leaves it.
    EXPECT_EQ(Vehicle.Get(-1), 0);
}
