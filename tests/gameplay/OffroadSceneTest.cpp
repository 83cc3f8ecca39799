#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelObjectives.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/SurfaceGrip.h"
#include "platform/vehicle/VehicleController.h"
#include "player/DemoDriver.h"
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
    EXPECT_EQ(gs->Lifecycle().LevelNumText->text, "4");
    gs->Objectives().HintBtn();
    h.RunFor(4.f); // the hint types its statement out
    EXPECT_EQ(gs->Objectives().HintStatementText->text,
              "Drive The Bus Towards Bus Stop To Give Pick And Drop Service");
}

// The villagers walk their rounds on the pavements and the square.
TEST(OffroadScene, VillagersWalkThePavements) {
    Harness h = Offroad(1);
    std::vector<Vector3> before;
    for (int k = 0; k < 6; ++k)
        before.push_back(
            h.find("Environment/Village/Walker" + std::to_string(k))->transform().position());
    h.RunFor(20.f);
    int walked = 0;
    for (int k = 0; k < 6; ++k) {
        Vector3 now =
            h.find("Environment/Village/Walker" + std::to_string(k))->transform().position();
        walked += glm::length(now - before[size_t(k)]) > 5.f;
        EXPECT_NEAR(now.y, 0.15f, 0.2f) << k;
    }
    EXPECT_GE(walked, 5);
}

// On the dirt track's bumps the springs work and the body rocks.
TEST(OffroadScene, RoughTracksWorkTheSuspensionAndRockTheBody) {
    Harness h = Offroad(1);
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    h.RunFor(6.f);
    auto v = GameplayScript::instance->PlayerVehicle();
    float lo = 1e9f, hi = -1e9f, rollLo = 1e9f, rollHi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        h.Step();
        float s = v->raycastVehicle().GetWheel(0).suspensionLength;
        float roll = Mathf::DeltaAngle(0.f, v->transform().eulerAngles().z);
        lo = std::min(lo, s), hi = std::max(hi, s);
        rollLo = std::min(rollLo, roll), rollHi = std::max(rollHi, roll);
    }
    EXPECT_GT(v->speed, 15.f);
    EXPECT_GT(hi - lo, 0.04f);
    EXPECT_GT(rollHi - rollLo, 1.f);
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
