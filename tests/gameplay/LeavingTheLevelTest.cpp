#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "support/Harness.h"
#include "traffic/CityStreetWatch.h"
#include <gtest/gtest.h>

// Home, from the pause screen and from the result screen, runs its loading
// label up to "100%" and holds it there until the menu replaces the level,
// also when leaving the pause (whose first frame adds no scaled time).
TEST(LeavingTheLevel, HomeRunsTheLoadingLabelToFullAndHoldsItUntilTheMenuShows) {
    for (bool fromPause : {true, false}) {
        Harness h = CityStreetWatch::CityLevelOne();
        h.Step();
        Ref<GameplayScript> gs = GameplayScript::instance;
        gs->Dashboard().ActiveEngine();
        h.Step();
        LevelNavigation& nav = gs->Navigation();
        Ref<Text> label = fromPause ? nav.LoadingText : nav.LoadingText1;
        ASSERT_TRUE(label) << fromPause;
        if (fromPause) {
            nav.PauseBtn();
            h.RunFor(2.1f);
            ASSERT_EQ(Time::timeScale, 0.f);
            nav.HomeBtn();
        } else {
            gs->Lifecycle().GameComplete();
            h.RunFor(2.1f);
            nav.HomeBtnOnComplete();
        }
        std::vector<std::string> seen;
        float atFull = -1.f, elapsed = 0.f;
        while (gs && elapsed < 5.f) {
            h.Step();
            elapsed += h.frameDelta;
            if (!gs || !label) break; // the level is gone: the menu shows
            seen.push_back(label->text);
            if (atFull < 0.f && label->text == "100%") atFull = elapsed;
        }
        ASSERT_FALSE(gs) << fromPause << ": the menu never showed";
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), "100%") << fromPause;
        // Full once the bar's 3 s are over (the load starts then), not before.
        EXPECT_GE(atFull, 3.f - 1e-3f) << fromPause;
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_GE(std::stoi(seen[i]), std::stoi(seen[i - 1])) << fromPause << " frame " << i;
    }
}
