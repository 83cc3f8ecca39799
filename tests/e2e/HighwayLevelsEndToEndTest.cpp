/*
 * Plays each Highway level in its own scene and checks the saved state on both sides of the Next
 * button. The log is captured during the drive to count refuellings, and the result is matched
 * against whether the level has a fuel stop. The coins are in place at completion, while the
 * unlock and purchase keys change only once Next is pressed, so the order of the checks matters.
 */
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerActions.h"
#include "player/DemoDriver.h"
#include "player/PlayerScript.h"
#include "support/Harness.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace SavedState;

namespace {
// A player who has unlocked Highway level `index` plays its scene with the
// demo driver.
struct HighwayRun : ::testing::TestWithParam<int> {};

Harness PlayHighway(int index) {
    Harness::Options o;
    o.firstScene = "HighwayLevel" + std::to_string(index);
    o.before = [index] {
        ModeName.Set("Highway");
        LevelIndexHighway.Set(index);
        LevelUnlockedHighwayMode.Set(index);
        BuyLevelHighwayMode[index].Set(1);
        Score.Set(300);
    };
    return Harness(o);
}
} // namespace

// The demo driver completes the level, refuelling on the way where the level
// has a fuel stop; completion pays the coins and writes no unlock (the result
// screen's Next does); Next chains to the next scene, or the menu after the
// fifth.
TEST_P(HighwayRun, DemoDriverCompletesTheLevelAndNextChains) {
    const int index = GetParam();
    Harness h = PlayHighway(index);
    h.Step();
    // Scene names count from 0 but level objects from 1: index 2 loads HighwayLevel2 and looks
    // under Levels/Level3.
    const bool hasFuelStop = h.find("Levels/Level" + std::to_string(index + 1) + "/FuelStop");
    // Capture has to start before the driver exists, or a refuelling line could be missed.
    Log::StartCapture();
    Ref<DemoDriver> driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    const double start = Time::time;
    ASSERT_TRUE(h.RunUntil([&] { return driver && driver->finished(); }, 900.f))
        << "level " << index + 1 << " stuck: " << (driver ? driver->status() : "no driver");
    std::cout << "Highway level " << index + 1 << " finished after " << int(Time::time - start)
              << " s of game time\n";
    const auto& lines = Log::Captured();
    // Exactly one refill is expected at a fuel stop; a second would mean that the stop triggered
    // again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RefillAnimation"), hasFuelStop ? 1 : 0)
        << "level " << index + 1;
    if (hasFuelStop) {
        // The bound sits below 1, so the gauge need not read exactly full when the level ends.
        EXPECT_GE(PlayerScript::instance->RefillImage->fillAmount(), 0.95f);
    }

    EXPECT_EQ(Score.Get(), 1300);
    EXPECT_EQ(LevelUnlockedHighwayMode.Get(), index);
    // The default of 0 makes a key that was never written count as not bought.
    EXPECT_EQ(PlayerPrefs::GetInt(BuyLevelHighwayMode[index + 1].name, 0), 0);
    auto gs = GameplayScript::instance;
    ASSERT_TRUE(gs);

    PointerActions::Tap(gs->Results().GameCompletePanel->FindChild("Next"));
    // Waiting for a different script instance, or none, keeps the checks below from reading the
    // finished level's state.
    ASSERT_TRUE(h.RunUntil(
        [&] { return !GameplayScript::instance || GameplayScript::instance != gs; }, 10.f));
    if (index < 4) {
        EXPECT_EQ(h.scene().name(), "HighwayLevel" + std::to_string(index + 1));
        EXPECT_EQ(LevelIndexHighway.Get(), index + 1);
        EXPECT_EQ(LevelUnlockedHighwayMode.Get(), index + 1);
        EXPECT_EQ(PlayerPrefs::GetInt(BuyLevelHighwayMode[index + 1].name), 1);
        h.Step();
        EXPECT_EQ(GameplayScript::instance->Lifecycle().LevelNumText->text, std::to_string(index + 2));
    } else {
        EXPECT_EQ(h.scene().name(), "MainMenu");
        // After the last level the index stays at 4 instead of moving past the final scene.
        EXPECT_EQ(LevelIndexHighway.Get(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, HighwayRun, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });
