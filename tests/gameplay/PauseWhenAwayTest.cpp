#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelNavigation.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "support/Harness.h"
#include "traffic/CityStreetWatch.h"
#include <gtest/gtest.h>

namespace {
Harness DrivingInTheCity() {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    GameplayScript::instance->Dashboard().ActiveEngine();
    h.Step();
    return h;
}
int Interstitials(Harness& h) {
    return int(std::count(h.ads().calls.begin(), h.ads().calls.end(), "ShowInterstitial"));
}
} // namespace

// Losing the focus or going to the background while driving runs the pause
// flow once; coming back finds the pause screen, not the road.
TEST(PauseWhenAway, FocusLossAndBackgroundPauseThroughThePauseFlowAndComeBackPaused) {
    for (auto [away, back] : {std::pair{AppEvent::FocusLost, AppEvent::FocusGained},
                              std::pair{AppEvent::EnterBackground, AppEvent::EnterForeground}}) {
        Harness h = DrivingInTheCity();
        GameplayScript& gs = *GameplayScript::instance;
        ASSERT_TRUE(gs.MinimapCanvas->activeInHierarchy());
        h.SendAppEvent(away);
        EXPECT_TRUE(gs.PlayerBody()->isKinematic); // frozen at once, as by the Pause button
        EXPECT_FALSE(gs.MinimapCanvas->activeSelf());
        h.SendAppEvent(AppEvent::FocusLost); // a second report changes nothing
        h.SendAppEvent(AppEvent::EnterBackground);
        h.RunFor(2.1f);
        EXPECT_TRUE(gs.Navigation().PausePanel->activeInHierarchy());
        EXPECT_EQ(Time::timeScale, 0.f);
        EXPECT_EQ(Interstitials(h), 1);

        h.SendAppEvent(back);
        h.SendAppEvent(AppEvent::FocusGained);
        h.RunFor(1.f);
        EXPECT_TRUE(gs.Navigation().PausePanel->activeInHierarchy())
            << "came back to the road, not the pause";
        EXPECT_EQ(Time::timeScale, 0.f);

        // Paused already: going away again does not pause a second time.
        h.SendAppEvent(AppEvent::FocusLost);
        h.RunFor(2.1f);
        EXPECT_EQ(Interstitials(h), 1);
        Time::timeScale = 1.f;
    }
}

TEST(PauseWhenAway, NothingPausesBeforeTheEngineStarts) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    h.SendAppEvent(AppEvent::FocusLost);
    h.RunFor(2.1f);
    EXPECT_FALSE(GameplayScript::instance->Navigation().PausePanel->activeInHierarchy());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(Interstitials(h), 0);
}
