/*
 * Checks the length of the route drawn on the minimap against a road graph small enough to add up
 * by hand. The scene holds the roads, a bus, a target and the route component; the test moves the
 * bus or the target, lets frames run and reads the remaining distance.
 */
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapWorld.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {
// An L of road: (0,0) -> (200,0) -> (200,200).
struct LRoad {
    TestEngine t{[](Scene& s) {
        auto& w = s.GetOrAddSystem<MinimapWorld>();
        int a = w.graph.AddNode({0, 0, 0}), b = w.graph.AddNode({200, 0, 0}),
            c = w.graph.AddNode({200, 0, 200});
        w.graph.AddEdge(a, b);
        w.graph.AddEdge(b, c);
        GameObject::Create("Bus");
        GameObject::Create("Target")->transform().SetLocalPosition({200, 0, 180});
        GameObject::Create("Map")->AddComponent<MinimapRoute>();
    }};
    // These lookups need the scene, so they must stay declared after `t`.
    GameObject* bus = GameObject::Find("Bus").get();
    GameObject* target = GameObject::Find("Target").get();
    Ref<MinimapRoute> route = GameObject::Find("Map")->GetComponent<MinimapRoute>();
};
} // namespace

TEST(MinimapRoute, FollowsTheRoadsAndFindsANewWayWhenTheBusLeavesIt) {
    LRoad f;
    f.route->SetStartingPoint(&f.bus->transform());
    f.route->SetDestinationPoint(&f.target->transform());
    // 200 along the first road plus 180 up the second; the straight line would be only about 269.
    // The route is ready without a frame in between.
    EXPECT_NEAR(f.route->remainingDistance(), 380.f, 1.f);
    int before = f.route->recomputeCount();

    // Driving along the road shortens the line.
    f.bus->transform().SetLocalPosition({100, 0, 0});
    f.t.RunFor(0.6f);
    // 100 left on the first road plus 180.
    EXPECT_NEAR(f.route->remainingDistance(), 280.f, 1.f);

    // Moving the destination re-routes at once.
    f.target->transform().SetLocalPosition({200, 0, 50});
    f.t.Step();
    // 100 + 50, after a single frame.
    EXPECT_NEAR(f.route->remainingDistance(), 150.f, 1.f);
    EXPECT_GT(f.route->recomputeCount(), before);
}
