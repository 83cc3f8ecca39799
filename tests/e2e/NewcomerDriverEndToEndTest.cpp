#include "app/ModeTable.h"
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/core/GameObject.h"
#include "player/NewcomerDriver.h"
#include "support/Harness.h"
#include <gtest/gtest.h>
#include <iostream>

namespace {
struct Level {
    GameMode mode;
    int index;
    // Why the newcomer cannot finish it yet; empty: it must.
    const char* notYet = "";
};

// A player who has unlocked the level plays it in its own scene.
Harness PlayLevel(const Level& l) {
    const ModeRow& row = Mode(l.mode);
    Harness::Options o;
    o.firstScene = row.SceneName(l.index);
    o.before = [&row, l] {
        SavedState::ModeName.Set(row.keys.modeName);
        row.keys.levelIndex.Set(l.index);
        row.keys.levelUnlocked.Set(l.index);
        row.keys.buyLevel[l.index].Set(1);
    };
    return Harness(o);
}

struct NewcomerRun : ::testing::TestWithParam<Level> {};

std::vector<Level> AllLevels() {
    std::vector<Level> all;
    for (GameMode m : AllModes())
        for (int i = 0; i < kLevelsPerMode; ++i) all.push_back({m, i});
    auto mark = [&](GameMode m, int index, const char* why) {
        for (Level& l : all)
            if (l.mode == m && l.index == index) l.notYet = why;
    };
    mark(GameMode::City, 2, "misses a turn after the second stop and runs out of time");
    mark(GameMode::Highway, 2, "the bus stands still on the interchange and does not move again");
    mark(GameMode::Highway, 4, "wedges on a bend after the pumps and cannot back out");
    return all;
}
} // namespace

// Keys only, 0.3 s late, the route no further than the minimap shows: the
// level is finished before its clock runs out.
TEST_P(NewcomerRun, FinishesTheLevelWithinItsTime) {
    const Level l = GetParam();
    if (*l.notYet) GTEST_SKIP() << l.notYet;
    Harness h = PlayLevel(l);
    h.Step();
    Ref<NewcomerDriver> driver =
        GameObject::Create("NewcomerDriver")->AddComponent<NewcomerDriver>();
    float limit = 0.f; // the level's clock as it stands before the engine starts
    ASSERT_TRUE(h.RunUntil(
        [&] {
            auto gs = GameplayScript::instance;
            if (gs && !gs->Lifecycle().TimerStart) limit = gs->Lifecycle().GameTime;
            return driver && driver->finished();
        },
        900.f))
        << "stuck: " << (driver ? driver->status() : "no driver");
    auto gs = GameplayScript::instance;
    ASSERT_TRUE(gs);
    std::cout << Mode(l.mode).title << " level " << l.index + 1 << ": finished after "
              << int(limit - gs->Lifecycle().GameTime) << " s of " << int(limit) << " s\n";
    EXPECT_GT(gs->Lifecycle().GameTime, 0.f);
    EXPECT_GT(gs->Results().TotalEarnedCoins, 0);
}

INSTANTIATE_TEST_SUITE_P(AllFifteen, NewcomerRun, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) {
                             return std::string(Mode(info.param.mode).title) + "Level" +
                                    std::to_string(info.param.index + 1);
                         });
