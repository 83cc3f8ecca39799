#include "content/level/LevelData.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelResults.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/PointerActions.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include "traffic/AIContoller.h"
#include "traffic/CityStreetWatch.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace CityStreetWatch;

// Ten minutes of game time in the City, the demo driver playing one level
// after another with Next (and the last level again after it): no car leaves
// a waypoint it is held at while that waypoint is not on Go, every pedestrian
// stays on the sidewalks and squares, and the levels keep being completed.
TEST(CityStreetLife, TenMinutesOfLevelsAmongTrafficAndPedestrians) {
    const LevelData::Map& map = ShippedMap();
    Harness h = CityLevelOne();

    Holds holds;
    Ref<GameplayScript> level;
    Ref<DemoDriver> driver;
    int completed = 0, pedestrianSamples = 0, offSurface = 0, maxCars = 0, maxPedestrians = 0;
    bool pressedNext = false;
    std::string perMinute; // cars on the streets at the start of each minute
    for (int frame = 0; frame < 60 * 600; ++frame) {
        h.Step();
        if (h.scene().name() == "MainMenu") { // after the last level: play it again
            SceneManager::LoadScene("GamePlayCity");
            continue;
        }
        if (GameplayScript::instance && GameplayScript::instance != level) {
            level = GameplayScript::instance;
            holds.Forget();
            driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
            pressedNext = false;
        }
        holds.Observe(h.scene());
        maxCars = std::max(maxCars, int(Cars(h.scene()).size()));
        if (driver && driver->finished() && !pressedNext) {
            ++completed;
            pressedNext = true;
            PointerActions::Tap(level->Results().GameCompletePanel->FindChild("Next"));
        }
        if (frame % 3600 == 0) perMinute += " " + std::to_string(Cars(h.scene()).size());
        if (frame % 30) continue;
        auto pedestrians = Pedestrians(h.scene());
        maxPedestrians = std::max(maxPedestrians, int(pedestrians.size()));
        for (const auto& ai : pedestrians) {
            ++pedestrianSamples;
            const Vector3 p = ai->transform().position();
            if (!OnWalkable(map, p) && ++offSurface <= 5)
                ADD_FAILURE() << ai->gameObject()->name << " off the sidewalk at " << p.x << ","
                              << p.y << "," << p.z << " (frame " << frame << ")";
        }
    }
    EXPECT_GE(completed, 2) << "the demo driver is stuck: " << (driver ? driver->status() : "");
    EXPECT_GT(holds.holds, 0);
    EXPECT_GT(holds.releases, 0);
    EXPECT_EQ(holds.violations, 0) << "of " << holds.releases << " releases";
    EXPECT_GT(maxCars, 0);
    EXPECT_LE(maxCars, AIContoller::manager ? AIContoller::manager->maxVehicles : 8);
    EXPECT_GT(maxPedestrians, 0);
    EXPECT_GT(pedestrianSamples, 1000);
    EXPECT_EQ(offSurface, 0);
    std::printf("levels completed %d; holds %d, releases %d; at most %d cars, %d pedestrians; "
                "cars each minute:%s\n",
                completed, holds.holds, holds.releases, maxCars, maxPedestrians, perMinute.c_str());
}
