/*
 * Plays each City level from prepared saved state to its result screen, then follows Next into the
 * following scene. The saved values are checked twice: after completion, for the coins and the
 * unlock, and after Next, for the level index. Level indices count from 0 in saved state, while
 * the labels and test names count from 1.
 */
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerActions.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
// A fresh player who has unlocked City level `index` plays it with the demo
// driver, then presses Next.
struct CityRun : ::testing::TestWithParam<int> {};

Harness PlayCity(int index) {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    o.before = [index] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(index);
        LevelUnlockedCityMode.Set(index);
        BuyLevelCityMode[index].Set(1);
        // The starting balance is not zero, so the later total of 1300 shows that the 1000 coins
        // were added to it rather than replacing it.
        Score.Set(300);
    };
    return Harness(o);
}
} // namespace

TEST_P(CityRun, DemoDriverCompletesTheLevelAndNextMovesOn) {
    const int index = GetParam();
    Harness h = PlayCity(index);
    h.Step();
    Ref<DemoDriver> driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    ASSERT_TRUE(h.RunUntil([&] { return driver && driver->finished(); }, 900.f))
        << "level " << index + 1 << " stuck: " << (driver ? driver->status() : "no driver");

    EXPECT_EQ(Score.Get(), 1300);
    EXPECT_EQ(LevelUnlockedCityMode.Get(), index + 1);
    // For the last level this reads entry 5, so the key array needs one entry more than there are
    // levels.
    EXPECT_EQ(PlayerPrefs::GetInt(BuyLevelCityMode[index + 1].name), 1);
    auto gs = GameplayScript::instance;
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->Results().LvlCoinBonus->text, "500$");
    EXPECT_EQ(gs->Results().TotalCoins->text, "1000$");

    // Next: the following level in the same scene, or the menu after the last.
    PointerActions::Tap(gs->Results().GameCompletePanel->FindChild("Next"));
    std::string expected = index < 4 ? "GamePlayCity" : "MainMenu";
    // City levels share one scene name, so the change is recognised by the script instance going
    // away or being replaced, not by the name.
    ASSERT_TRUE(h.RunUntil(
        [&] { return !GameplayScript::instance || GameplayScript::instance != gs; }, 10.f));
    EXPECT_EQ(h.scene().name(), expected);
    // The index stops at 4: finishing level index 3 gives 4, and finishing 4 leaves it there.
    EXPECT_EQ(LevelIndexCityMode.Get(), std::min(index + 1, 4));
    if (index < 4) {
        h.Step();
        EXPECT_EQ(GameplayScript::instance->Lifecycle().LevelNumText->text,
                  std::to_string(index + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, CityRun, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });
