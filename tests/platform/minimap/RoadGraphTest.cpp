#include "platform/minimap/RoadGraph.h"
#include <gtest/gtest.h>

namespace {
// A 3x3 grid of nodes 100 m apart, all two-way except a one-way top row
// running west to east.
RoadGraph Grid() {
    RoadGraph g;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) g.AddNode({x * 100.f, 0, z * 100.f});
    auto id = [](int x, int z) { return z * 3 + x; };
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 2; ++x) g.AddEdge(id(x, z), id(x + 1, z), z != 2);
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x) g.AddEdge(id(x, z), id(x, z + 1));
    return g;
}
} // namespace

TEST(RoadGraph, RoutesFollowTheRoadsNotTheStraightLine) {
    RoadGraph g = Grid();
    auto r = g.Route({0, 0, 5}, {200, 0, 195});
    ASSERT_GE(r.size(), 3u);
    EXPECT_NEAR(RoadGraph::Length(r), 390.f, 1.f); // along the grid, never the 280 m diagonal
    EXPECT_NEAR(r.front().x, 0.f, 1e-3f);
    EXPECT_NEAR(r.back().z, 195.f, 1e-3f);
}

TEST(RoadGraph, OneWayRoadsAreRespected) {
    RoadGraph g = Grid();
    // East to west along the one-way top row is not allowed: go round.
    auto r = g.Route({200, 0, 200}, {0, 0, 200});
    EXPECT_NEAR(RoadGraph::Length(r), 400.f, 1.f);
    auto ok = g.Route({0, 0, 200}, {200, 0, 200});
    EXPECT_NEAR(RoadGraph::Length(ok), 200.f, 1.f);
}

TEST(RoadGraph, NearestAndDistanceToARoute) {
    RoadGraph g = Grid();
    auto p = g.Nearest({140, 0, 12});
    EXPECT_NEAR(p.point.x, 140.f, 1e-3f);
    EXPECT_NEAR(p.distance, 12.f, 1e-3f);
    std::vector<Vector3> line{{0, 0, 0}, {100, 0, 0}, {100, 0, 100}};
    EXPECT_NEAR(RoadGraph::DistanceToPolyline({130, 0, 50}, line), 30.f, 1e-3f);
    EXPECT_TRUE(RoadGraph().Route({0, 0, 0}, {1, 0, 1}).empty());
}
