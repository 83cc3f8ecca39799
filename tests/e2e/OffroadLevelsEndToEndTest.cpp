/*
 * Takes each Offroad level from prepared saved state through a full drive, then presses Next and
 * checks where the game lands. Completion itself must pay the coins and write the next level's
 * unlock, since both are checked before the button is tapped. The five levels share one scene, and
 * the fifth leads to the menu.
 */
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerActions.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
// A fresh player who has unlocked Offroad level `index` plays it with the
// demo driver, then presses Next.
struct OffroadRun : ::testing::TestWithParam<int> {};

Harness PlayOffroad(int index) {
    Harness::Options o;
    o.firstScene = "GamePlayOffroad";
    o.before = [index] {
        ModeName.Set("Offroad");
        // Selects the level to play, as the scene name is the same for all five.
        LevelIndexOffroad.Set(index);
        LevelUnlockedOffroadMode.Set(index);
        BuyLevelOffroadMode[index].Set(1);
        Score.Set(300);
    };
    return Harness(o);
}
} // namespace

TEST_P(OffroadRun, DemoDriverCompletesTheLevelAndNextMovesOn) {
    const int index = GetParam();
    Harness h = PlayOffroad(index);
    h.Step();
    Ref<DemoDriver> driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    ASSERT_TRUE(h.RunUntil([&] { return driver && driver->finished(); }, 900.f))
        << "level " << index + 1 << " stuck: " << (driver ? driver->status() : "no driver");

    // The 300 coins set beforehand plus 1000 for the level.
    EXPECT_EQ(Score.Get(), 1300);
    // Finishing index 4 stores 5 here, although the selected index below never goes past 4.
    EXPECT_EQ(LevelUnlockedOffroadMode.Get(), index + 1);
    EXPECT_EQ(PlayerPrefs::GetInt(BuyLevelOffroadMode[index + 1].name), 1);

    auto gs = GameplayScript::instance;
    ASSERT_TRUE(gs);
    PointerActions::Tap(gs->Results().GameCompletePanel->FindChild("Next"));
    std::string expected = index < 4 ? "GamePlayOffroad" : "MainMenu";
    ASSERT_TRUE(h.RunUntil(
        [&] { return !GameplayScript::instance || GameplayScript::instance != gs; }, 10.f));
    EXPECT_EQ(h.scene().name(), expected);
    EXPECT_EQ(LevelIndexOffroad.Get(), std::min(index + 1, 4));
    if (index < 4) {
        h.Step();
        // The label is one ahead of the index: after finishing index 0, index 1 is loaded and
        // shows "2".
        EXPECT_EQ(GameplayScript::instance->Lifecycle().LevelNumText->text,
                  std::to_string(index + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, OffroadRun, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });
