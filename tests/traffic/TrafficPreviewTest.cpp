#include "CityStreetWatch.h"
#include "platform/core/Scene.h"
#include "support/Harness.h"
#include <algorithm>
#include <gtest/gtest.h>

// The junction preview (the source of the junction screenshot): cars are
// placed on the junction's approaches and one of them waits at the red,
// people are placed on its corners' sidewalks and keep walking there.
TEST(TrafficPreview, CarsOnTheApproachesAndPeopleRoundTheJunction) {
    const LevelData::Map& map = CityStreetWatch::ShippedMap();
    // The preview looks at the first junction with signals.
    auto signalled = std::find_if(map.junctions.begin(), map.junctions.end(),
                                  [](const auto& j) { return !j.phases.empty(); });
    ASSERT_NE(signalled, map.junctions.end());
    const Vector3 junction = signalled->position;
    Harness h = Harness::InScene("TrafficPreview");
    h.RunFor(0.5f);
    auto near = [&](const auto& list, float radius) {
        int n = 0;
        for (const auto& x : list)
            n += Vec3::Distance(x->transform().position(), junction) < radius;
        return n;
    };
    EXPECT_GE(near(CityStreetWatch::Cars(h.scene()), 110.f), 3);
    EXPECT_GE(near(CityStreetWatch::Pedestrians(h.scene()), 30.f), 6);
    // The cycle starts red for the road most cars drive in on: one waits.
    EXPECT_TRUE(h.RunUntil(
        [&] {
            for (const auto& car : CityStreetWatch::Cars(h.scene()))
                if (car->trafficStop &&
                    Vec3::Distance(car->transform().position(), junction) < 40.f)
                    return true;
            return false;
        },
        8.f))
        << "no car waited at the red";
    auto people = CityStreetWatch::Pedestrians(h.scene());
    EXPECT_GE(near(people, 60.f), 6);
    for (const auto& p : people)
        EXPECT_TRUE(CityStreetWatch::OnWalkable(map, p->transform().position()))
            << p->gameObject()->name;
}
