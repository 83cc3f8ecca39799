/*
 * Checks which levels and weathers are open, how a rewarded video unlocks one, and how stored
 * indices are clamped. Two kinds of keys work together: a flag per entry that keeps it open, and
 * one index that marks the current entry. The helpers open the lists through the scripts' own
 * handlers instead of walking through the earlier screens, and the level rules run over all three
 * modes by way of kModes.
 */
#include "app/GeneralScript.h"
#include "app/SavedState.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MenuDriver.h"
#include "menus/WeatherSelection.h"
#include "platform/services/Application.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

namespace {
struct ModeCase {
    std::string modeName, content;
    // Looks the keys up at each call, so the table below holds plain names. The result is
    // dereferenced unchecked, so modeName must be one that ForMode knows.
    const SavedState::ModeKeys& keys() const { return *SavedState::ForMode(modeName); }
};
const ModeCase kModes[] = {
    {"CityMode", "CityLevels"}, {"Offroad", "OffroadLevels"}, {"Highway", "HighwayLevels"}};

// The level list of a mode, opened the way the mode screen opens it.
void OpenList(Harness& h, const std::string& modeName) {
    // Must come before the click handler, which takes no argument and learns the mode from this
    // key.
    ModeName.Set(modeName);
    LevelSelectionScript::instance->SelectModeClick();
    h.Step(2);
}
// The weather screen, prepared and shown the way the level list does it.
void OpenWeather(Harness& h) {
    // Prepares locks and highlight before the panel is shown.
    WeatherSelection::instance->SelectLevelClick();
    h.find(P + "WeatherPanel")->SetActive(true);
}
bool Locked(Harness& h, const ModeCase& m, int level) {
    return h.active(LevelButton(m.content, level) + "/Lock");
}
bool Current(Harness& h, const ModeCase& m, int level) {
    return h.active(LevelButton(m.content, level) + "/Current");
}
} // namespace

// The index follows the latest unlock, not the highest: it goes from 0 to 4 and then down to 2.
// Level 4 stays open after that because its own flag is set.
TEST(LevelUnlocks, FirstOpeningUnlocksLevelZeroAndAVideoUnlocksTheTappedLevel) {
    for (const ModeCase& m : kModes) {
        Harness h = Menu();
        OpenList(h, m.modeName);
        EXPECT_EQ(m.keys().buyLevel[0].Get(), 1) << m.modeName;
        EXPECT_EQ(m.keys().intoFirstLevel.Get(), 1);
        EXPECT_TRUE(Current(h, m, 0));
        for (int i = 1; i < 5; ++i) EXPECT_TRUE(Locked(h, m, i)) << m.modeName << i;

        // A locked level offers its video; watching it unlocks and highlights it
        // without starting it.
        h.Tap(LevelButton(m.content, 4));
        EXPECT_EQ(h.ads().Count("ShowRewarded"), 1);
        EXPECT_EQ(m.keys().buyLevel[4].Get(), 1);
        EXPECT_EQ(m.keys().levelUnlocked.Get(), 4);
        EXPECT_FALSE(Locked(h, m, 4));
        EXPECT_TRUE(Current(h, m, 4));
        EXPECT_FALSE(Current(h, m, 0));
        EXPECT_FALSE(Locked(h, m, 0)); // its own flag keeps it open
        EXPECT_TRUE(Locked(h, m, 2));
        h.Step(2);
        EXPECT_FALSE(h.active(P + "WeatherPanel"));

        // Unlocking a lower level afterwards moves the current level back.
        h.Tap(LevelButton(m.content, 2));
        EXPECT_EQ(m.keys().levelUnlocked.Get(), 2);
        EXPECT_TRUE(Current(h, m, 2));
        EXPECT_FALSE(Locked(h, m, 4));
        // Unlocking never writes the index of the level to play, so the key still returns the
        // default.
        EXPECT_EQ(m.keys().levelIndex.Get(-1), -1); // nothing was started
    }
}

TEST(LevelUnlocks, NoNetworkOrNoVideoLeavesTheLevelLockedWithANotice) {
    struct Case {
        bool online;
        FakeAdService::Rewarded video;
        std::string notice;
    };
    for (const Case& c : {Case{false, FakeAdService::Rewarded::Succeed, "NoInternetPanel"},
                          Case{true, FakeAdService::Rewarded::Fail, "NoAdPanel"}}) {
        Harness h = Menu();
        OpenList(h, "CityMode");
        // Forced after the list has opened, so the failure meets the tap on the level.
        Application::ForceReachability(c.online);
        h.ads().rewarded = c.video;
        h.Tap(LevelButton("CityLevels", 3));
        EXPECT_TRUE(h.active(P + c.notice)) << c.notice;
        EXPECT_EQ(BuyLevelCityMode[3].Get(), 0);
        EXPECT_TRUE(h.active(LevelButton("CityLevels", 3) + "/Lock"));
        // Play offers the same video again: the chosen level stays on it.
        h.ads().rewarded = FakeAdService::Rewarded::Succeed;
        // Both obstacles are removed, whichever one this case used, so the second attempt can
        // succeed.
        Application::ForceReachability(true);
        h.Tap(P + "LevelSelectionPanel/Play");
        EXPECT_EQ(BuyLevelCityMode[3].Get(), 1) << c.notice;
    }
}

// With five entries the highest index is 4, so 7 and 9 both become 4, in the key as well as on
// screen. No flag is seeded for entry 4, so it is open only because it is the current one.
TEST(LevelUnlocks, StoredIndicesAboveFourAreClampedAndWrittenBack) {
    for (const ModeCase& m : kModes) {
        Harness h = Menu([&] {
            m.keys().levelUnlocked.Set(7);
            WeatherUnlocked.Set(9);
        });
        OpenList(h, m.modeName);
        EXPECT_EQ(m.keys().levelUnlocked.Get(), 4) << m.modeName;
        EXPECT_TRUE(Current(h, m, 4));
        EXPECT_FALSE(Locked(h, m, 4)); // the current level is always open
        OpenWeather(h);
        EXPECT_EQ(WeatherUnlocked.Get(), 4);
        EXPECT_TRUE(h.active(WeatherButton(4) + "/Selected"));
        EXPECT_FALSE(h.active(WeatherButton(4) + "/Lock"));
    }
}

// Weather follows the same rule as levels: the index moves to the latest unlock, here 3 and then
// 1, and weather 3 stays open through its own flag.
TEST(WeatherUnlocks, FirstPreparationOpensSunnyAndVideosUnlockTheTappedWeather) {
    Harness h = Menu();
    OpenWeather(h);
    EXPECT_EQ(BuyWeather[0].Get(), 1);
    EXPECT_EQ(intoFirstWeather.Get(), 1);
    for (int w = 1; w < 5; ++w) EXPECT_TRUE(h.active(WeatherButton(w) + "/Lock")) << w;
    h.Step();

    // A locked weather is saved at once, also when its video fails.
    h.ads().rewarded = FakeAdService::Rewarded::Fail;
    h.Tap(WeatherButton(3));
    // The saved weather is the tapped one even though it stays locked, so this key alone does not
    // show that a weather is unlocked.
    EXPECT_EQ(Weather.Get(), 3);
    EXPECT_EQ(BuyWeather[3].Get(), 0);
    EXPECT_TRUE(h.active(P + "NoAdPanel"));
    EXPECT_FALSE(h.active(P + "LoadingPanel"));

    h.ads().rewarded = FakeAdService::Rewarded::Succeed;
    h.Tap(WeatherButton(3));
    EXPECT_EQ(BuyWeather[3].Get(), 1);
    EXPECT_EQ(WeatherUnlocked.Get(), 3);
    EXPECT_FALSE(h.active(WeatherButton(3) + "/Lock"));
    EXPECT_FALSE(h.active(P + "LoadingPanel")); // the player taps again to start
    h.Tap(WeatherButton(1));
    EXPECT_EQ(WeatherUnlocked.Get(), 1);
    EXPECT_FALSE(h.active(WeatherButton(3) + "/Lock"));
    EXPECT_TRUE(h.active(WeatherButton(1) + "/Selected"));
}

TEST(WeatherUnlocks, UnknownModeFillsTheBarAndLoadsNothing) {
    Harness h = Menu([] { ModeName.Set("Bogus"); });
    OpenWeather(h);
    // Weather 0 is opened by the first preparation, so this tap goes straight to loading without a
    // video. The bar runs to its end, but a mode name without a scene leaves the menu as the
    // current scene.
    h.Tap(WeatherButton(0));
    h.RunFor(4.f);
    EXPECT_EQ(h.scene().name(), "MainMenu");
    EXPECT_EQ(GeneralScript::instance->LoadingText->text, "100%");
}
