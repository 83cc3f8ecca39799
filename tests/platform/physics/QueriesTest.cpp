#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Primitives.h"
#include <gtest/gtest.h>

TEST(Raycast, HitsTheNearestColliderOnTheMasksLayers) {
    PhysicsScene s;
    GameObject* near = s.Box("Near", {0, 0, 5}, {2, 2, 1});
    near->layer = 8;
    GameObject* far = s.Box("Far", {0, 0, 10}, {2, 2, 1});
    far->layer = 9;
    struct Case {
        LayerMask mask;
        const char* hit; // nullptr: nothing
        float distance;
    };
    // The boxes are 1 deep, so their front faces lie half a unit before their centres: 5 - 0.5 =
    // 4.5 and 10 - 0.5 = 9.5. Masking out layer 8 lets the ray pass through Near; layer 0 holds
    // neither box.
    for (Case c : {Case{LayerMask::Everything(), "Near", 4.5f},
                   {~LayerMask::Layer(8), "Far", 9.5f},
                   {LayerMask::Layer(9), "Far", 9.5f},
                   {LayerMask::Layer(0), nullptr, 0}}) {
        RayHit hit;
        bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, c.mask, &hit);
        ASSERT_EQ(any, c.hit != nullptr) << c.mask.value;
        // After a miss there is no collider to read, and c.hit is null, which must not be compared
        // with a string.
        if (!any) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    // Too short to reach; no direction; a NaN from normalising a zero vector.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.f));
    // Normalising zero multiplies 0 by infinity, and the resulting NaN is unequal to everything,
    // so a check for a zero direction alone would let it through.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, glm::normalize(Vector3(0)), 100.f));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, glm::normalize(Vector3(0)), 100.f).empty());
    // The hits come nearest first, and the mask filters this list just as it filters a single ray.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Near");
    EXPECT_EQ(all[1].collider->name(), "Far");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, ~LayerMask::Layer(9)).size(), 1u);
}

// Boxes are hit exactly, also far from the centre of a very large one.
TEST(Raycast, LargeGroundSlabGivesItsExactTopEverywhere) {
    PhysicsScene s;
    s.Box("Slab", {0, -0.5f, 0}, {4000, 1, 4000});
    // The slab reaches 2000 from its centre, so 1990 is 10 inside the edge and the 2010 below is
    // 10 outside. Its top is at -0.5 + 0.5 = 0, which makes the distance equal the start height of
    // 0.75. The second component of each point is world z.
    for (Vector2 at :
         {Vector2{0, 0}, Vector2{120, 35}, Vector2{-900, 1300}, Vector2{1990, -1990}}) {
        RayHit hit;
        ASSERT_TRUE(
            Physics::Raycast({at.x, 0.75f, at.y}, {0, -1, 0}, 1.f, LayerMask::Everything(), &hit))
            << at.x;
        EXPECT_NEAR(hit.point.y, 0.f, 1e-4f) << at.x;
        EXPECT_NEAR(hit.distance, 0.75f, 1e-4f) << at.x;
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f) << at.x;
    }
    EXPECT_FALSE(Physics::Raycast({2010, 0.75f, 0}, {0, -1, 0}, 1.f)); // past its edge
}

TEST(Raycast, TriggersCanBeLeftOut) {
    PhysicsScene s;
    // The trigger stands in front, at 2.5 against the wall's 5.5, so the name of the nearest hit
    // tells whether triggers were counted.
    s.Box("Volume", {0, 0, 3}, {2, 2, 1}, true);
    s.Box("Wall", {0, 0, 6}, {2, 2, 1});
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.collider->name(), "Volume");
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, LayerMask::Everything(), &hit));
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST(Raycast, FindsBodyChildCollidersAndFollowsMovedStatics) {
    PhysicsScene s;
    GameObject* bus = GameObject::Create("Bus");
    bus->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* front = GameObject::Create("Front", bus);
    front->transform().SetLocalPosition({0, 0, 4});
    front->AddComponent<BoxCollider>();
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, 100.f, LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.collider->name(), "Front");
    EXPECT_EQ(hit.rigidbody->name(), "Bus");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    // From inside the body's part the part is hit at once; a fixed box is not.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4.2f}, {0, 0, 1}, 10.f, LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.collider->name(), "Front");
    EXPECT_NEAR(hit.distance, 0.f, 1e-4f);

    GameObject* post = s.Box("Post", {20, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 10.f, LayerMask::Layer(0)));
    post->transform().SetLocalPosition({30, 0, 0});
    s.FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, LayerMask::Layer(0), &hit));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

// A fixed collider that stood still for a while follows the next move, its
// own or its parent's, and a creep of steps each too small to count on its
// own once they add up.
TEST(Raycast, FixedColliderFollowsMovesAfterStandingStill) {
    struct Case {
        const char* what;
        bool byParent;
        int steps; // the move in this many equal parts, a fixed step after each
        float total;
    };
    for (Case c :
         {Case{"own", false, 1, 1.f}, {"parent", true, 1, 1.f}, {"creep", false, 2000, 0.01f}}) {
        PhysicsScene s;
        GameObject* base = GameObject::Create("Base");
        GameObject* post = s.Box("Post", {0, 0, 0}, {1, 1, 1});
        post->SetParent(base);
        s.FixedSteps(20);
        Transform& moved = c.byParent ? base->transform() : post->transform();
        for (int i = 0; i < c.steps; ++i) {
            moved.SetLocalPosition(moved.localPosition() + Vector3(c.total / float(c.steps), 0, 0));
            s.FixedSteps(1);
        }
        s.FixedSteps(3);
        RayHit hit;
        ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 100.f, LayerMask::Layer(0), &hit))
            << c.what;
        EXPECT_NEAR(hit.distance, 9.5f + c.total, 1e-3f) << c.what;
    }
}

TEST(Raycast, RoadMeshAndTerrainGiveTheirHeights) {
    PhysicsScene s;
    GameObject* road = GameObject::Create("Road");
    road->transform().SetLocalPosition({0, 0.3f, 0});
    road->AddComponent<MeshCollider>()->sharedMesh =
        Primitives::RoadStrip({{0, 0, 0}, {0, 0, 50}, {20, 0, 100}}, 8.f);
    GameObject* hill = GameObject::Create("Hill");
    hill->transform().SetLocalPosition({100, 0, 0});
    auto* t = hill->AddComponent<TerrainCollider>();
    t->resolutionX = t->resolutionZ = 3;
    t->heights = {0, 0, 0, 0, 4, 0, 0, 0, 0}; // a peak in the middle
    t->size = {20, 20};
    struct Case {
        Vector3 from;
        const char* hit;
        float height;
    };
    for (Case c : {Case{{0, 10, 25}, "Road", 0.3f},
                   {{3, 10, 10}, "Road", 0.3f},
                   {{6, 10, 10}, nullptr, 0},
                   {{110, 10, 10}, "Hill", 4.f},
                   {{105, 10, 10}, "Hill", 2.f}}) {
        RayHit hit;
        bool any = Physics::Raycast(c.from, {0, -1, 0}, 20.f, LayerMask::Everything(), &hit);
        ASSERT_EQ(any, c.hit != nullptr) << c.from.x << "," << c.from.z;
        if (!any) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.point.y, c.height, 1e-3f) << c.from.x << "," << c.from.z;
    }
}

TEST(OverlapSphere, FindsTouchingCollidersOnTheMask) {
    PhysicsScene s;
    // The nearest faces are 0.5 away for A, 0.7 for B and 4.5 for Far. Radius 1 therefore touches
    // A and B, though B's centre is outside it, and radius 0.4 touches nothing.
    s.Box("A", {1, 0, 0}, {1, 1, 1})->layer = 3;
    s.Box("B", {-1.2f, 0, 0}, {1, 1, 1})->layer = 4;
    s.Box("Far", {5, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<Ref<Collider>>& v) {
        std::vector<std::string> n;
        for (auto& c : v) n.push_back(c->name());
        // Sorted because the order of overlap results is not part of what is checked.
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.f, LayerMask::Layer(4))),
              (std::vector<std::string>{"B"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.4f).empty());
}

// Rays and overlaps go by their mask alone: a layer that collides with
// nothing (not even the default layer) is still found.
TEST(OverlapSphere, QueriesIgnoreTheLayerCollisionMatrix) {
    PhysicsScene s;
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(11, layer);
    s.Box("Loner", {0, 0, 5}, {2, 2, 1})->layer = 11;
    RayHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, LayerMask::Layer(11), &hit));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f).size(), 1u);
    // The probe keeps its default origin, direction and reach, so this hit also relies on those
    // leading to the box face at z = 4.5. The answer is written into the probe itself.
    Physics::RayProbe ray;
    Physics::RaycastEach({&ray, 1});
    EXPECT_TRUE(ray.hit);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1.f).size(), 1u);
}

// A batch of rays gives each ray what Raycast gives it: the nearest collider
// on the mask (a body's child included), nothing past the reach, nothing for
// a reach of 0 or less; rays far apart in one batch too.
TEST(RaycastEach, GivesEachRayWhatRaycastGivesIt) {
    PhysicsScene s;
    s.Box("Wall", {0, 0, 6}, {6, 2, 1})->layer = 3;
    s.Box("Volume", {3, 0, 0}, {1, 2, 1}, true)->layer = 3;
    s.Box("Ground", {0, -1.5f, 0}, {200, 1, 200});
    GameObject* car = GameObject::Create("Car");
    car->transform().SetLocalPosition({-3, 0, 4});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* hull = GameObject::Create("Hull", car);
    hull->layer = 3;
    hull->AddComponent<BoxCollider>();
    s.Box("FarPost", {80, 0, 80}, {1, 2, 1})->layer = 3;
    s.FixedSteps(1);

    std::vector<Physics::RayProbe> rays(7);
    const Vector3 dirs[] = {{0, 0, 1}, {0.3f, 0, 1}, {-0.7f, 0, 1}, {0, -1, 0}, {1, 0, 0}};
    for (size_t i = 0; i < 5; ++i) {
        rays[i].direction = dirs[i];
        rays[i].maxDistance = 10.f;
    }
    rays[1].maxDistance = 2.f;    // short of everything
    rays[5].maxDistance = -1.f;   // a reach below zero
    rays[6].origin = {80, 0, 70}; // far from the others
    rays[6].maxDistance = 20.f;
    for (LayerMask mask : {LayerMask::Layer(3), LayerMask::Everything(), LayerMask::Layer(7)}) {
        Physics::RaycastEach(rays, mask);
        for (size_t i = 0; i < rays.size(); ++i) {
            RayHit one;
            bool any = Physics::Raycast(rays[i].origin, rays[i].direction, rays[i].maxDistance,
                                        mask, &one);
            ASSERT_EQ(rays[i].hit, any) << i << " mask " << mask.value;
            if (!any) continue;
            EXPECT_EQ(rays[i].result.collider, one.collider) << i;
            EXPECT_EQ(rays[i].result.rigidbody, one.rigidbody) << i;
            EXPECT_FLOAT_EQ(rays[i].result.distance, one.distance) << i;
            EXPECT_NEAR(glm::length(rays[i].result.point - one.point), 0.f, 1e-5f) << i;
            EXPECT_NEAR(glm::length(rays[i].result.normal - one.normal), 0.f, 1e-5f) << i;
        }
    }
    // What the batch found on the traffic mask.
    Physics::RaycastEach(rays, LayerMask::Layer(3));
    for (size_t i : {0, 2, 4, 6}) ASSERT_TRUE(rays[i].hit) << i;
    EXPECT_EQ(rays[0].result.collider->name(), "Wall");
    EXPECT_EQ(rays[2].result.collider->name(), "Hull");
    EXPECT_EQ(rays[2].result.rigidbody->name(), "Car");
    EXPECT_EQ(rays[4].result.collider->name(), "Volume");
    EXPECT_FALSE(rays[3].hit); // the ground is on another layer
    EXPECT_EQ(rays[6].result.collider->name(), "FarPost");
    Physics::queriesHitTriggers = false;
    Physics::RaycastEach(rays, LayerMask::Layer(3));
    Physics::queriesHitTriggers = true;
    EXPECT_FALSE(rays[4].hit);
}

// A vehicle's own probes pass over its body, its parts and the volumes
// riding on it, and nothing else: another body, fixed colliders.
TEST(RaycastEach, PassesOverTheBodyItIsToldToIgnore) {
    PhysicsScene s;
    auto car = [&](const char* name, float z) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetLocalPosition({0, 0, z});
        auto* rb = root->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        GameObject* hull = GameObject::Create("Hull", root);
        hull->AddComponent<BoxCollider>()->size = {2, 1, 4};
        GameObject* volume = GameObject::Create("Volume", root);
        auto* v = volume->AddComponent<BoxCollider>();
        v->isTrigger = true;
        v->size = {2.4f, 1, 5};
        return rb;
    };
    Rigidbody* own = car("Own", 0);
    Rigidbody* other = car("Other", 10);
    s.Box("Wall", {0, 0, 20}, {6, 2, 1});
    s.FixedSteps(1);
    struct Case {
        const Rigidbody* ignore;
        Vector3 origin;
        const char* body; // the body hit, or nullptr for a fixed collider
        float distance;
    };
    for (Case c : {Case{nullptr, {0, 0, -5}, "Own", 2.5f},
                   {own, {0, 0, -5}, "Other", 12.5f},
                   {other, {0, 0, -5}, "Own", 2.5f},
                   {own, {0, 0, 13}, nullptr, 6.5f}}) {
        Physics::RayProbe ray;
        ray.origin = c.origin;
        ray.maxDistance = 30.f;
        Physics::RaycastEach({&ray, 1}, LayerMask::Everything(), c.ignore);
        ASSERT_TRUE(ray.hit) << c.distance;
        if (c.body)
            EXPECT_EQ(ray.result.rigidbody->name(), c.body);
        else
            EXPECT_EQ(ray.result.collider->name(), "Wall");
        EXPECT_NEAR(ray.result.distance, c.distance, 1e-3f);
    }
}

// A batch tests a body made of boxes against its boxes at the body's pose
// after the last step: a turned car's hull and roof name their own
// colliders at the distances a single cast finds, and after the car moves
// and a step passes the batch sees it where it went. A long slanted ray
// (default reach) in a batch finds the car too.
TEST(RaycastEach, HitsATurnedHullBoxByBoxWhereTheLastStepLeftIt) {
    PhysicsScene s;
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPositionAndRotation({0, 0, 10}, Quat::Euler({0, 30, 0}));
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* hull = GameObject::Create("Hull", car);
    hull->layer = 3;
    hull->AddComponent<BoxCollider>()->size = {2, 1, 4};
    GameObject* roof = GameObject::Create("Roof", car);
    roof->layer = 3;
    roof->transform().SetLocalPosition({0, 1, -0.5f});
    roof->AddComponent<BoxCollider>()->size = {1.6f, 1, 2};
    s.FixedSteps(1);

    auto check = [&](std::vector<Physics::RayProbe>& rays, const char* where) {
        Physics::RaycastEach(rays, LayerMask::Layer(3));
        for (size_t i = 0; i < rays.size(); ++i) {
            RayHit one;
            const bool any = Physics::Raycast(rays[i].origin, rays[i].direction,
                                              rays[i].maxDistance, LayerMask::Layer(3), &one);
            ASSERT_EQ(rays[i].hit, any) << where << " ray " << i;
            if (!any) continue;
            EXPECT_EQ(rays[i].result.collider, one.collider) << where << " ray " << i;
            EXPECT_EQ(rays[i].result.rigidbody->name(), "Car") << where << " ray " << i;
            EXPECT_FLOAT_EQ(rays[i].result.distance, one.distance) << where << " ray " << i;
            EXPECT_NEAR(glm::length(rays[i].result.normal - one.normal), 0.f, 1e-5f) << where;
        }
    };
    std::vector<Physics::RayProbe> rays(4);
    rays[0].origin = {0, 0, 0};    // into the hull
    rays[1].origin = {0, 1.2f, 0}; // over the hull, into the roof
    rays[2].origin = {4, 0, 0};    // past the car's side
    rays[3].origin = {-60, 0.2f, -50};
    for (size_t i = 0; i < 3; ++i) {
        rays[i].direction = {0, 0, 1};
        rays[i].maxDistance = 20.f;
    }
    rays[3].direction = Vector3(0, 0, 10) - rays[3].origin; // through the car, default reach
    check(rays, "first pose");
    ASSERT_TRUE(rays[0].hit);
    ASSERT_TRUE(rays[1].hit);
    ASSERT_TRUE(rays[3].hit);
    EXPECT_EQ(rays[0].result.collider->name(), "Hull");
    EXPECT_EQ(rays[1].result.collider->name(), "Roof");
    EXPECT_FALSE(rays[2].hit);

    car->transform().SetPositionAndRotation({4, 0, 12}, Quat::Euler({0, -60, 0}));
    s.FixedSteps(1);
    check(rays, "moved");
    EXPECT_FALSE(rays[0].hit);
    ASSERT_TRUE(rays[2].hit);
    EXPECT_GT(rays[2].result.distance, 8.f);
}
