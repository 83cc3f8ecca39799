/*
 * Steps the real city scene and, on every 30th frame, checks the pedestrian count against the
 * manager's cap and each position against the shipped map and the scene's zebra crossings. Tallies
 * gathered on the way are judged after the loop, so a run where nobody spawned or moved fails too.
 */
#include "CityStreetWatch.h"
#include "content/level/LevelData.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/Harness.h"
#include "traffic/AICharacterControl.h"
#include "traffic/AIContoller.h"
#include "traffic/CreateAI.h"
#include <gtest/gtest.h>
#include <map>

using CityStreetWatch::OnWalkable;
using CityStreetWatch::Pedestrians;

// City level 1 for a minute of game time: the spawner keeps pedestrians up
// to the cap, and every one of them walks and stays on the sidewalks and
// parks.
TEST(PedestrianCity, PedestriansWanderOnTheWalkableSurfaceForAMinute) {
    const LevelData::Map& map = CityStreetWatch::ShippedMap();
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    auto* surface = h.scene().GetSystem<NavMeshSurface>();
    ASSERT_TRUE(surface && surface->built());
    auto manager = AIContoller::manager;
    ASSERT_TRUE(manager);
    ASSERT_FALSE(manager->humanTemplates.empty());

    std::map<const AICharacterControl*, Vector3> start;
    int offSurface = 0, samples = 0, maxCount = 0;
    float maxTravel = 0.f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        h.Step();
        // Frames 0, 30, ... 3570 pass, which makes 120 looks at the street.
        if (frame % 30) continue;
        auto peds = Pedestrians(h.scene());
        maxCount = std::max(maxCount, int(peds.size()));
        EXPECT_LE(manager->currentHumans, manager->maxHumans);
        for (const auto& ai : peds) {
            Vector3 p = ai->transform().position();
            if (!start.count(ai.get())) start[ai.get()] = p;
            // Straight-line distance from the first sampled position, so pacing to and fro does
            // not add up.
            maxTravel = std::max(maxTravel, Vec3::Distance(start[ai.get()], p));
            ++samples;
            // Height counts too: y must lie within 0.25 of 0.15, so 0.5 fails even above a
            // sidewalk.
            if (!OnWalkable(map, p)) {
                ++offSurface;
                ADD_FAILURE() << ai->gameObject()->name << " at " << p.x << "," << p.y << ","
                              << p.z;
            }
        }
    }
    EXPECT_GT(maxCount, 0);
    EXPECT_LE(maxCount, manager->maxHumans);
    // Counts sightings, not people: one pedestrian present at 51 looks is enough.
    EXPECT_GT(samples, 50);
    EXPECT_EQ(offSurface, 0);
    EXPECT_GT(maxTravel, 10.f);
}
