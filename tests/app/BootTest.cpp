/*
 * Checks which saved values a launch resets and how the splash hands over to the main menu. Old
 * values go into the store through the harness's before hook, and the scene name shows how far the
 * boot has come. The splash tests step once to leave the boot scene and then depend on scaled game
 * time.
 */
#include "app/SavedState.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

TEST(Boot, LaunchResetsTheSixLaunchValuesAndKeepsEverythingElse) {
    Harness::Options o;
    // The six values to be reset differ here from what is expected after launch, so a reset that
    // is left out shows up.
    o.before = [] {
        SetProfile.Set(1);
        MusicVolume.Set(0.f);
        SoundVolume.Set(0.2f);
        QualityIndex.Set(2);
        ControlIndex.Set(1);
        Vehicle.Set(3);
        Score.Set(4321);
        LevelUnlockedCityMode.Set(2);
        ProfileName.Set("ANNA");
    };
    Harness h(o);
    ASSERT_TRUE(h.RunUntil([&] { return h.scene().name() == "MainMenu"; }, 5.f));
    EXPECT_EQ(SetProfile.Get(), 0);
    EXPECT_EQ(MusicVolume.Get(-1.f), 1.f);
    EXPECT_EQ(SoundVolume.Get(-1.f), 1.f);
    EXPECT_EQ(QualityIndex.Get(), 1);
    EXPECT_EQ(ControlIndex.Get(), 0);
    EXPECT_EQ(Vehicle.Get(), 0);
    EXPECT_EQ(Score.Get(), 4321);
    EXPECT_EQ(LevelUnlockedCityMode.Get(), 2);
    EXPECT_EQ(ProfileName.Get(), "ANNA");
}

TEST(Boot, MainMenuNeverBeforeThreeSecondsAndTheLabelRunsUpToFullAndStays) {
    Harness h;
    h.Step(); // boot hands over at the end of its first frame
    ASSERT_EQ(h.scene().name(), "Splash");
    double splashStart = Time::time;
    std::vector<std::string> labels;
    // What each rendered frame of the splash shows.
    for (h.Step(); h.scene().name() == "Splash"; h.Step()) {
        labels.push_back(h.find("Splash/Canvas/LoadingText")->GetComponent<Text>()->text);
        ASSERT_LT(Time::time - splashStart, 5.0);
    }
    EXPECT_EQ(h.scene().name(), "MainMenu");
    EXPECT_GE(Time::time - splashStart, 3.0);
    ASSERT_FALSE(labels.empty());
    EXPECT_NE(labels.front(), "0%"); // the bar advances before its first display
    // -1 lets the first label be any percentage from 0 up.
    int last = -1;
    for (auto& l : labels) {
        int v = std::stoi(l);
        EXPECT_GE(v, last) << l;
        last = v;
        EXPECT_EQ(l.back(), '%');
    }
    EXPECT_EQ(labels.back(), "100%");
}

TEST(Boot, TimeScaleZeroHoldsTheSplash) {
    Harness h;
    h.Step();
    Time::timeScale = 0.f;
    // Ten seconds is well past the time the splash takes at normal scale.
    h.RunFor(10.f);
    EXPECT_EQ(h.scene().name(), "Splash");
    Time::timeScale = 1.f;
    EXPECT_TRUE(h.RunUntil([&] { return h.scene().name() == "MainMenu"; }, 4.f));
}
