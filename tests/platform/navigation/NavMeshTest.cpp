#include "platform/navigation/NavMesh.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/services/Application.h"
#include "support/TestEngine.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <thread>

namespace {
// Two 20 m squares 20 m apart; a 4 m box stands in the middle of the first.
NavMeshSource TwoSquares() {
    NavMeshSource src;
    src.AddQuad(0, 0, 20, 20, 0.f);
    src.AddQuad(40, 0, 60, 20, 0.f);
    src.excluded.push_back({{8, -1, 8}, {12, 5, 12}});
    return src;
}

struct NavScene : TestEngine {
    NavMeshSurface* surface = nullptr;
    NavScene() {
        surface = &scene().GetOrAddSystem<NavMeshSurface>();
        EXPECT_TRUE(surface->Build(TwoSquares()));
    }
};
} // namespace

TEST(NavMesh, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
    NavScene t;
    EXPECT_GT(t.surface->polygonCount(), 0);
    struct Case {
        Vector3 point;
        float radius;
        bool found;
        float minDistance, maxDistance; // from `point` to the hit
    } cases[] = {
        {{5, 0, 5}, 1.f, true, 0.f, 0.15f},     // on the surface
        {{5, 0.5f, 5}, 1.f, true, 0.3f, 0.65f}, // above it: straight down
        {{30, 0, 10}, 5.f, false, 0, 0},        // the gap between the squares
        {{30, 0, 10}, 12.f, true, 9.5f, 11.5f}, // reaches a square's eroded edge
        {{10, 0, 10}, 0.5f, false, 0, 0},       // inside the box: cut out
        {{10, 0, 10}, 4.f, true, 2.f, 3.f},     // nearest is round the box
        {{5, 3, 5}, 1.f, false, 0, 0},          // too high above
        {{5, 0, 5}, 0.f, false, 0, 0},          // no radius
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.point, &hit, c.radius);
        EXPECT_EQ(found, c.found) << c.point.x << "," << c.point.y << "," << c.point.z << " r "
                                  << c.radius;
        EXPECT_EQ(hit.hit, found);
        if (!found || !c.found) continue;
        EXPECT_GE(hit.distance, c.minDistance);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_LE(hit.distance, c.radius);
    }
    // Area mask 1 is the walkable area; a mask without it finds nothing.
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, nullptr, 1.f, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, nullptr, 1.f, 2));
}

TEST(NavMesh, VerticesSpanTheSurfaceAndAnEmptySourceBuildsNothing) {
    {
        NavScene t;
        const auto& v = NavMesh::Vertices();
        ASSERT_FALSE(v.empty());
        Vector3 lo = v[0], hi = v[0];
        for (const Vector3& p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
        // Both squares, less the agent's radius (in whole cells) at the edges.
        EXPECT_NEAR(lo.x, 0.f, 1.5f);
        EXPECT_NEAR(hi.x, 60.f, 1.5f);
        EXPECT_NEAR(hi.z, 20.f, 1.5f);
        EXPECT_NEAR(hi.y, 0.f, 0.3f);
        // Rebuilding from nothing leaves no surface.
        EXPECT_FALSE(t.surface->Build(NavMeshSource{}));
        EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, nullptr, 1.f));
        EXPECT_TRUE(NavMesh::Vertices().empty());
    }
    TestEngine bare; // a scene without a surface
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, nullptr, 100.f));
    EXPECT_TRUE(NavMesh::Vertices().empty());
}

// An agent walks round the box to its destination, moving its object but
// not turning it, and reports its path on the way.
TEST(NavMesh, AgentWalksRoundTheBoxToItsDestinationWithoutTurning) {
    NavScene t;
    GameObject* g = GameObject::Create("Walker");
    g->transform().SetLocalPosition({10, 0, 3});
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = 2.f;
    agent->stoppingDistance = 0.2f;
    agent->updateRotation = false;
    t.Step();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(std::isinf(agent->remainingDistance())); // no path yet
    ASSERT_TRUE(agent->SetDestination({10, 0, 17}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->SetDestination({30, 0, 10})); // nothing walkable near

    float closest = 1e9f, maxSpeed = 0.f;
    bool enteredBox = false;
    for (int i = 0; i < 60 * 20; ++i) {
        t.Step();
        Vector3 p = g->transform().position();
        enteredBox |= p.x > 8.f && p.x < 12.f && p.z > 8.f && p.z < 12.f;
        closest = std::min(closest, Vec3::Distance(p, {10, p.y, 17}));
        maxSpeed = std::max(maxSpeed, glm::length(agent->velocity()));
    }
    EXPECT_FALSE(enteredBox);
    EXPECT_LT(closest, 0.5f);
    EXPECT_LE(maxSpeed, 2.05f);
    EXPECT_LT(agent->remainingDistance(), 0.5f);
    EXPECT_LT(glm::length(agent->desiredVelocity()), 0.1f);
    EXPECT_GT(std::abs(glm::dot(g->transform().rotation(), Quat::identity)), 0.9999f);

    // Speed 0 stands still; disabling leaves the crowd; a copy starts off it.
    ASSERT_TRUE(agent->SetDestination({5, 0, 3}));
    agent->speed = 0.f;
    Vector3 before = g->transform().position();
    t.Step(30);
    EXPECT_LT(Vec3::Distance(before, g->transform().position()), 0.01f);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    GameObject* copy = GameObject::Instantiate(g);
    t.Step();
    EXPECT_TRUE(copy->GetComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
}

// A surface baked on another thread serves queries once a scene's surface
// adopts it; the bake hands its mesh over and is left empty, so a second
// adoption finds nothing.
TEST(NavMesh, ASurfaceBakedOnAWorkerIsAdoptedByTheScene) {
    std::unique_ptr<NavMeshBake> bake;
    std::thread worker([&] { bake = NavMeshBake::Bake(TwoSquares()); });
    worker.join();
    ASSERT_TRUE(bake && bake->ok());
    const int polygons = bake->polygonCount();
    EXPECT_GT(polygons, 0);
    EXPECT_FALSE(bake->vertices().empty());

    TestEngine t;
    auto& surface = t.scene().GetOrAddSystem<NavMeshSurface>();
    ASSERT_TRUE(surface.Adopt(*bake));
    EXPECT_EQ(surface.polygonCount(), polygons);
    EXPECT_FALSE(surface.vertices().empty());
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, nullptr, 1.f));
    EXPECT_FALSE(bake->ok());
    NavMeshSurface other;
    EXPECT_FALSE(other.Adopt(*bake));
    EXPECT_FALSE(other.built());
}

// A surface is baked once per geometry: the same source again, in this
// process or (through the data folder's file) in a later one, gives the same
// polygons without a bake; a changed source is baked anew; a damaged file
// is baked again rather than trusted.
TEST(NavMesh, BakesAreKeptByTheHashOfTheirGeometry) {
    // Of this process alone: runs of the suite may overlap on one machine.
    const std::string dir = testing::TempDir() + "navcache_test_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    const std::string saved = Application::persistentDataPath;
    Application::persistentDataPath = dir;
    NavMeshBakeCache::ClearMemory(); // other tests baked the same squares
    auto vertices = [](const NavMeshBake& b) { return b.vertices(); };

    auto first = NavMeshBake::Bake(TwoSquares());
    ASSERT_TRUE(first->ok());
    const auto key = NavMeshBakeCache::Key(TwoSquares(), {});
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    const std::string file = dir + "/navcache/" + name;
    EXPECT_TRUE(std::filesystem::exists(file));

    for (bool fromFile : {false, true}) {
        if (fromFile) NavMeshBakeCache::ClearMemory();
        auto again = NavMeshBake::Bake(TwoSquares());
        ASSERT_TRUE(again->ok()) << fromFile;
        EXPECT_EQ(again->polygonCount(), first->polygonCount()) << fromFile;
        EXPECT_EQ(vertices(*again), vertices(*first)) << fromFile;
    }

    NavMeshSource moved = TwoSquares();
    moved.excluded[0].min.x = 2; // a wider box: other polygons
    EXPECT_NE(NavMeshBakeCache::Key(moved, {}), key);
    EXPECT_NE(vertices(*NavMeshBake::Bake(moved)), vertices(*first));

    NavMeshBakeCache::ClearMemory();
    std::filesystem::resize_file(file, 40); // cut short
    auto rebaked = NavMeshBake::Bake(TwoSquares());
    ASSERT_TRUE(rebaked->ok());
    EXPECT_EQ(vertices(*rebaked), vertices(*first));

    Application::persistentDataPath = saved;
    NavMeshBakeCache::ClearMemory();
    std::filesystem::remove_all(dir);
}
