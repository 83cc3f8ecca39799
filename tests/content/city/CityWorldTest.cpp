/*
 * Builds the shipped city into a bare scene and checks the result against the map data it came
 * from. Each test makes its own City, which loads the map, runs the world builder and then gives
 * access to the scene by path and to the minimap's road graph. The checks cover the scene's groups
 * and colliders, the signal posts, the sharing of meshes, where level points and routes lie, lane
 * directions and the gaps between static boxes. Questions about drivable ground go through one
 * downward ray that sees the road layer alone.
 */
#include "content/city/CityWorld.h"
#include "content/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "player/ObjectOnTrigger.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <set>

namespace {
const std::string kCityDir = LevelData::AssetDir() + "/levels/city/";

// GoogleTest's ASSERT macros need a function returning void, so a failed load is recorded with
// EXPECT and an empty map is returned for the caller to go on with.
LevelData::Map CityMap() {
    std::string error;
    auto map = LevelData::LoadMap(kCityDir + "map.json", &error);
    EXPECT_TRUE(map) << error;
    return map ? *map : LevelData::Map{};
}

// Takes the level's file number, from 1, and reports failure as CityMap does, with a default
// level.
LevelData::Level CityLevel(int n) {
    std::string error;
    auto level = LevelData::LoadLevel(kCityDir + "level" + std::to_string(n) + ".json", &error);
    EXPECT_TRUE(level) << error;
    return level ? *level : LevelData::Level{};
}

// The shipped city, built into a bare scene.
struct City {
    // Must stay declared before `t`: members are constructed in order of declaration, and the
    // builder given to `t` reads this map through `this`.
    LevelData::Map map = CityMap();
    TestEngine t{[this](Scene&) { BuildCityWorld(map, nullptr); }};
    Scene& scene() { return t.scene(); }
    GameObject* find(const std::string& path) { return scene().FindPath(path); }
    // Relies on the built scene having a MinimapWorld system; the pointer is not tested.
    const MinimapWorld& minimap() { return *scene().GetSystem<MinimapWorld>(); }
};

// Junctions where at least two roads end get a square (and a collider).
size_t JunctionsWithSquares(const LevelData::Map& map) {
    size_t n = 0;
    for (const auto& j : map.junctions) {
        int meets = 0;
        // Counts road ends within a metre, not distinct roads. A crossing of four ends counts 4
        // and adds one square; a dead end counts 1 and adds none.
        for (const auto& r : map.roads)
            for (Vector3 end : {r.points.front(), r.points.back()})
                if (glm::length(end - j.position) <= 1.f) ++meets;
        if (meets >= 2) ++n;
    }
    return n;
}

// Casts from 5 m above zero height to 5 m below it and ignores p.y. The layer mask keeps ground,
// slabs and buildings from answering, so a hit means a road collider. `hit` may be left null when
// only the yes or no matters.
bool OnRoad(Vector3 p, RayHit* hit = nullptr) {
    return Physics::Raycast(Vector3(p.x, 5.f, p.z), -Vec3::up, 10.f, LayerMask::Layer(Layers::Road),
                            hit);
}

// The shortest way between two points on streets that run along the axes, used as the yardstick
// for route lengths.
float Manhattan(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}
} // namespace

TEST(CityWorld, BuildsTheNamedGroupsAndAColliderForEveryRoadBlockAndArea) {
    City c;
    GameObject* env = c.find("Environment");
    ASSERT_NE(env, nullptr);
    std::vector<std::string> groups{"Ground",    "Roads",        "Sidewalks",
                                    "Buildings", "Trees",        "StreetLamps",
                                    "BusStops",  "FuelStations", "SignalPosts"};
    for (const auto& g : groups) EXPECT_NE(env->FindChild(g), nullptr) << g;
    EXPECT_TRUE(c.find("Environment/Ground")->GetComponent<MeshCollider>());

    GameObject* roads = c.find("Environment/Roads/Colliders");
    ASSERT_NE(roads, nullptr);
    // The exact total rules out stray colliders; the loop below then finds each road's own by its
    // id.
    EXPECT_EQ(size_t(roads->childCount()), c.map.roads.size() + JunctionsWithSquares(c.map));
    for (const auto& r : c.map.roads) {
        GameObject* g = roads->FindChild(r.id);
        ASSERT_NE(g, nullptr) << r.id;
        EXPECT_EQ(g->layer, Layers::Road) << r.id;
        auto mc = g->GetComponent<MeshCollider>();
        ASSERT_TRUE(mc) << r.id;
        EXPECT_GT(mc->sharedMesh->triangleCount(), 0u) << r.id;
    }

    auto buildings = c.find("Environment/Buildings")->GetComponentsInChildren<BoxCollider>(true);
    // Stops the test on a mismatch because the loop uses one index for both lists. It also expects
    // the colliders in the order of the map's blocks.
    ASSERT_EQ(buildings.size(), c.map.blocks.size());
    for (size_t i = 0; i < buildings.size(); ++i) {
        const auto& b = c.map.blocks[i];
        EXPECT_EQ(buildings[i]->gameObject()->layer, Layers::Building);
        EXPECT_EQ(buildings[i]->size.x, b.size.x) << i;
        // A block's size is two-dimensional, so its y is the depth along the world's z.
        EXPECT_EQ(buildings[i]->size.z, b.size.y) << i;
        // Compares the top of the box, not its height: a centre at 12.5 with a size of 25 tops out
        // at 12.5 + 12.5 = 25.
        EXPECT_FLOAT_EQ(buildings[i]->center.y + buildings[i]->size.y * 0.5f, b.height) << i;
        EXPECT_EQ(buildings[i]->gameObject()->transform().position().x, b.centre.x) << i;
    }
    // Every walkable area is a raised slab (props may stand on it).
    GameObject* walks = c.find("Environment/Sidewalks");
    for (const auto& a : c.map.walkable) {
        bool slab = false;
        // Takes all hits because a prop on the slab or the ground beneath it may be hit as well.
        // One hit on a child of Sidewalks at a height of 0.15 is enough.
        for (const RayHit& hit : Physics::RaycastAll(a.centre + Vector3(0, 5, 0), -Vec3::up, 10.f))
            slab = slab || (hit.collider->gameObject()->parent() == walks &&
                            std::abs(hit.point.y - 0.15f) < 0.01f);
        EXPECT_TRUE(slab) << a.centre.x << "," << a.centre.z;
    }
    EXPECT_EQ(size_t(c.find("Environment/Trees")->childCount()), c.map.trees.size());
    EXPECT_EQ(size_t(c.find("Environment/BusStops")->childCount()), c.map.busStops.size());
    EXPECT_EQ(size_t(c.find("Environment/FuelStations")->childCount()), c.map.fuelStations.size());
}

TEST(CityWorld, SignalPostsShowTheFirstPhaseOnEveryApproach) {
    City c;
    GameObject* posts = c.find("Environment/SignalPosts");
    size_t signalled = 0;
    for (const auto& j : c.map.junctions) {
        if (j.phases.empty()) continue;
        ++signalled;
        GameObject* jg = posts->FindChild(j.id);
        ASSERT_NE(jg, nullptr) << j.id;
        // Posts are counted per mention of a road in a phase: phases [["a"], ["b"]] need two
        // posts.
        size_t roadsInPhases = 0;
        for (const auto& phase : j.phases) roadsInPhases += phase.size();
        EXPECT_EQ(size_t(jg->childCount()), roadsInPhases) << j.id;
        for (const auto& road : j.phases.front()) {
            GameObject* p = jg->FindChild(road);
            ASSERT_NE(p, nullptr) << j.id << "/" << road;
            EXPECT_TRUE(p->FindChild("Green")->activeSelf()) << road;
            EXPECT_FALSE(p->FindChild("Red")->activeSelf()) << road;
            EXPECT_FALSE(p->FindChild("Yellow")->activeSelf()) << road;
        }
        // Presumes at least two phases with no road in both the first and the last, as such a road
        // would have to show green and red at once.
        for (const auto& road : j.phases.back()) {
            GameObject* p = jg->FindChild(road);
            ASSERT_NE(p, nullptr) << j.id << "/" << road;
            EXPECT_TRUE(p->FindChild("Red")->activeSelf()) << road;
            EXPECT_FALSE(p->FindChild("Green")->activeSelf()) << road;
        }
    }
    // Junctions without phases were skipped above, so equal counts mean that they get no group of
    // posts.
    EXPECT_EQ(size_t(posts->childCount()), signalled);
}

// Instanced drawing needs shared meshes and materials: the whole city must
// come to a few dozen (mesh, material) groups, and few real lights. Each
// building's facade is a group of its own (it turns see-through alone).
TEST(CityWorld, RepeatedPropsShareMeshesAndLightsStayFew) {
    City c;
    // Keyed by address, so two meshes with the same content but separate allocations count as two
    // groups. That is the point: instancing can only join objects that share the very same mesh
    // and material.
    std::set<std::pair<const Mesh*, const Material*>> groups;
    size_t renderers = 0, lamps = 0, lightsOn = 0;
    c.scene().ForEachObject([&](GameObject& g) {
        // The return leaves only this object's visit; the walk goes on with the next one.
        if (g.layer == Layers::Building && g.GetComponent<ObjectOnTrigger>()) return;
        if (auto r = g.GetComponent<MeshRenderer>()) {
            groups.insert({r->mesh.get(), r->material.get()});
            ++renderers;
        }
        // Counts every light met, lit or not. The later comparison with StreetLamps therefore also
        // fails if the builder adds a light elsewhere.
        if (auto l = g.GetComponent<Light>()) {
            ++lamps;
            // Lamps light up at night only: by day few lights are live.
            if (l->enabled() && g.activeInHierarchy() && l->type != Light::Type::Directional)
                ++lightsOn;
        }
    });
    // Keeps the limit on groups meaningful, since a nearly empty scene would meet it too.
    EXPECT_GT(renderers, 500u);
    EXPECT_LT(groups.size(), 60u);
    EXPECT_EQ(size_t(c.find("Environment/StreetLamps")->childCount()), lamps);
    EXPECT_GT(lamps, 100u);
    EXPECT_LE(lightsOn, 4u);
}

// Every level's points stand on the drivable collider; sidewalks, parks and
// buildings are not drivable.
TEST(CityWorld, LevelPointsLieOnTheRoadLayer) {
    City c;
    for (int n = 1; n <= 5; ++n) {
        LevelData::Level l = CityLevel(n);
        std::vector<Vector3> points{l.start.position, l.pickup.pose.position,
                                    l.finish.pose.position};
        if (l.fuel) points.push_back(l.fuel->pose.position);
        if (l.adPoint) points.push_back(l.adPoint->position);
        for (const auto& cp : l.checkpoints) points.push_back(cp.position);
        for (Vector3 p : points) {
            RayHit hit;
            // Must stop on a miss, because the lines below read the hit. The surface may lie
            // between 0.01 and 0.05, well under the slabs' 0.15.
            ASSERT_TRUE(OnRoad(p, &hit)) << "level " << n << " at " << p.x << "," << p.z;
            EXPECT_NEAR(hit.point.y, 0.03f, 0.02f);
            EXPECT_EQ(hit.collider->gameObject()->layer, Layers::Road);
        }
    }
    struct Case {
        Vector3 p;
        bool road;
    };
    for (Case k : {Case{{0, 0, 0}, true},         // junction square
                   Case{{-300, 0, -400}, true},   // road strip
                   Case{{-300, 0, -407}, false},  // sidewalk
                   Case{{-300, 0, -300}, false},  // among buildings
                   Case{{-100, 0, 100}, false},   // park
                   Case{{700, 0, 700}, false}}) { // open country
        EXPECT_EQ(OnRoad(k.p), k.road) << k.p.x << "," << k.p.z;
    }
}

// Routes between a level's targets exist, stay on the roads and are not much
// longer than the blocks between them; the bus's first target lies ahead.
TEST(CityWorld, RoutesBetweenLevelTargetsFollowTheRoads) {
    City c;
    const RoadGraph& graph = c.minimap().graph;
    // An ASSERT inside the lambda returns from the lambda only, so one missing route does not keep
    // the other legs from being checked.
    auto check = [&](Vector3 a, Vector3 b, const std::string& what) {
        std::vector<Vector3> route = graph.Route(a, b);
        ASSERT_GE(route.size(), 2u) << what;
        float len = RoadGraph::Length(route), m = Manhattan(a, b);
        // For points 400 m apart along the blocks, the route may measure from 388 m to 1.5 * 400 +
        // 450 = 1050 m. The wide upper bound leaves room for driving round blocks on one-direction
        // lanes.
        EXPECT_GE(len, m - 12.f) << what;
        EXPECT_LE(len, 1.5f * m + 450.f) << what;
        for (size_t i = 0; i < route.size(); ++i) {
            EXPECT_TRUE(OnRoad(route[i])) << what << " point " << i;
            if (i > 0) {
                // Both ends of a leg can lie on roads while the line between them cuts across a
                // block; the midpoint catches that.
                EXPECT_TRUE(OnRoad((route[i] + route[i - 1]) * 0.5f)) << what << " leg " << i;
            }
        }
    };
    for (int n = 1; n <= 5; ++n) {
        LevelData::Level l = CityLevel(n);
        std::string lv = "level " + std::to_string(n);
        Vector3 start = l.start.position, pickup = l.pickup.pose.position,
                finish = l.finish.pose.position;
        std::vector<Vector3> route = graph.Route(start, pickup);
        // Far tighter than the bound in `check`: at 200 m apart only 210 m are allowed, so a start
        // facing the wrong way, which has to go round a block, fails here.
        EXPECT_LE(RoadGraph::Length(route), Manhattan(start, pickup) + 10.f) << lv;
        check(start, pickup, lv + " start to pick-up");
        if (l.fuel) {
            check(pickup, l.fuel->pose.position, lv + " pick-up to fuel");
            check(l.fuel->pose.position, finish, lv + " fuel to finish");
        } else {
            check(pickup, finish, lv + " pick-up to finish");
        }
        // Each checkpoint is routed straight to the finish, not on to the next checkpoint.
        for (size_t i = 0; i < l.checkpoints.size(); ++i)
            check(l.checkpoints[i].position, finish, lv + " checkpoint " + std::to_string(i));
    }
}

// Right-hand traffic on directed lanes: ahead in the lane is short, behind
// means driving round a block.
TEST(CityWorld, LanesRunOnTheRightInTheirDirection) {
    City c;
    const RoadGraph& graph = c.minimap().graph;
    struct Case {
        Vector3 from, to;
        float minLength, maxLength;
    };
    // The first two rows use the same two points in opposite order. Along the lane at z -403 the
    // 40 m towards +x are driven directly, while the way back takes at least 500 m. The lane at z
    // -397 runs the other way, so there the 40 m towards -x are the short trip.
    for (Case k : {Case{{-340, 0, -403}, {-300, 0, -403}, 39, 41},    // eastbound, ahead
                   Case{{-300, 0, -403}, {-340, 0, -403}, 500, 1000}, // eastbound, behind
                   Case{{-300, 0, -397}, {-340, 0, -397}, 39, 41},    // westbound lane
                   Case{{3, 0, -100}, {3, 0, -50}, 49, 51}}) {        // northbound
        float len = RoadGraph::Length(graph.Route(k.from, k.to));
        EXPECT_GE(len, k.minLength) << k.from.x << "," << k.from.z;
        EXPECT_LE(len, k.maxLength) << k.from.x << "," << k.from.z;
    }
    EXPECT_EQ(c.minimap().roadLines.size(), c.map.roads.size());
    EXPECT_EQ(c.minimap().mapMin, Vector3(-500, 0, -500));
    EXPECT_EQ(c.minimap().mapMax, Vector3(500, 0, 500));
}

// Static boxes resting on each other are paired by the physics and tested
// every step for nothing: every box of the world keeps clear of the others
// its layer collides with.
TEST(CityWorld, StaticBoxesKeepClearOfEachOther) {
    City c;
    struct Box {
        Vector3 min, max;
        std::string path;
        int layer;
    };
    std::vector<Box> boxes;
    c.scene().ForEachObject([&](GameObject& g) {
        auto b = g.GetComponent<BoxCollider>();
        if (!b) return;
        // Starts inside out, with min at 1e9 and max at -1e9, so that the first corner replaces
        // both.
        Box out{Vector3(1e9f), Vector3(-1e9f), g.Path(), g.layer};
        for (int k = 0; k < 8; ++k) {
            // The three bits of k pick the side on x, y and z: k = 5 has bits 1 and 4 set and
            // gives (+, -, +). The eight values cover all the corners.
            Vector3 corner =
                b->center +
                b->size * 0.5f * Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            // Corners are measured after the transform, so a rotated box gets the larger
            // axis-aligned box around it and the check errs on the strict side.
            Vector3 w = g.transform().TransformPoint(corner);
            out.min = glm::min(out.min, w);
            out.max = glm::max(out.max, w);
        }
        boxes.push_back(out);
    });
    ASSERT_GT(boxes.size(), c.map.blocks.size());
    const float gap = 0.1f; // more than two collision margins
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) continue;
            // A gap on any one axis is enough. With a ending at x 10 and b starting at 10.05, 10.1
            // < 10.05 is false, so the pair must be clear on y or z instead.
            bool apart = a.max.x + gap < b.min.x || b.max.x + gap < a.min.x ||
                         a.max.y + gap < b.min.y || b.max.y + gap < a.min.y ||
                         a.max.z + gap < b.min.z || b.max.z + gap < a.min.z;
            EXPECT_TRUE(apart) << a.path << " touches " << b.path;
        }
}
