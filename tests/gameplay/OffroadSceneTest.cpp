#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/SurfaceGrip.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
Harness Offroad(int index, int weather = 0) {
    Harness::Options o;
    o.firstScene = "GamePlayOffroad";
    o.before = [index, weather] {
        ModeName.Set("Offroad");
        LevelIndexOffroad.Set(index);
        Weather.Set(weather);
    };
    Harness h(o);
    h.Step();
    return h;
}
} // namespace

// The menu music plays on in the Offroad scene; the hint bar's statement is
// the one of the City index the scene leaves at 0, whatever Offroad level
// runs.
TEST(OffroadScene, MusicPlaysAndTheHintShowsTheConfiguredCityStatement) {
    Harness h = Offroad(3);
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_TRUE(SoundManager::instance->MusicSound->isPlaying());
    auto gs = GameplayScript::instance;
    EXPECT_EQ(gs->LevelNumText->text, "4");
    gs->HintBtn();
    h.RunFor(4.f); // the hint types its statement out
    EXPECT_EQ(gs->HintStatementText->text,
              "Drive The Bus Towards Bus Stop To Give Pick And Drop Service");
}

// Every level's start stands on its track: on the route graph, at the
// ground's height, with the bus on it; rain and snow lower the grip there.
TEST(OffroadScene, LevelsStartOnTheTracksAndTheWeatherSetsTheGrip) {
    struct Case {
        int weather;
        float grip;
    };
    for (Case c : {Case{0, 1.f}, {1, 0.8f}, {2, 0.6f}}) {
        for (int level = 0; level < 5; ++level) {
            if (c.weather > 0 && level > 0) break;
            Harness h = Offroad(level, c.weather);
            auto gs = GameplayScript::instance;
            const LevelDataScript* run = gs->Run().Level();
            ASSERT_NE(run, nullptr);
            Vector3 start = run->StartPoint->position();
            const RoadGraph& graph = MinimapWorld::Get().graph;
            EXPECT_LT(graph.Nearest(start).distance, 0.5f) << level;
            h.RunFor(1.f);
            Vector3 bus = gs->Player->transform().position();
            EXPECT_NEAR(bus.y, start.y, 1.f) << level;
            // Gravel or dirt under the start: less than asphalt, scaled by the weather.
            float here = SurfaceGrip::At(start);
            EXPECT_LT(here, c.grip) << level;
            EXPECT_GT(here, 0.7f * c.grip) << level;
        }
    }
}
