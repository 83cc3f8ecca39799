#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include <gtest/gtest.h>

namespace {
// What one life of a dropped crate did: where it ended and what it heard.
struct Life {
    float restY = 0.f;
    std::vector<std::string> log;
    int objectsInPlay = 0;
};

Life DropCrate(PhysicsScene& s, GameObject* templ, int steps) {
    GameObject* crate = GameObject::Instantiate(templ, Vector3(0, 3, 0), Quat::identity);
    s.FixedSteps(steps);
    Life life;
    life.restY = crate->transform().position().y;
    life.log = crate->GetComponent<EventRecorder>()->log;
    life.objectsInPlay = PhysicsWorld::Of(s.scene()).objectCount();
    GameObject::Destroy(crate);
    s.FixedSteps(1);
    return life;
}
} // namespace

// A body recycled by a pool falls, lands and hears its events as its first
// life did, and leaves nothing behind in the world.
TEST(PooledBody, RecycledBodyBehavesAsItsFirstLife) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    auto* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    auto* crate = GameObject::Create("Crate", templates);
    crate->AddComponent<Rigidbody>()->mass = 2.f;
    crate->AddComponent<EventRecorder>();
    auto* hull = GameObject::Create("Hull", crate);
    hull->AddComponent<BoxCollider>()->size = Vector3(1, 0.5f, 2);
    auto* sensor = GameObject::Create("Sensor", crate);
    sensor->AddComponent<SphereCollider>()->radius = 0.2f;
    sensor->GetComponent<SphereCollider>()->isTrigger = true;
    s.FixedSteps(1);
    const int before = PhysicsWorld::Of(s.scene()).objectCount();

    GameObject::Pool(crate, 1);
    // Taken away mid-fall, then dropped again: nothing of the first fall stays.
    const Life falling = DropCrate(s, crate, 20);
    EXPECT_EQ(PhysicsWorld::Of(s.scene()).objectCount(), before);
    EXPECT_GT(falling.restY, 1.f);
    EXPECT_FLOAT_EQ(DropCrate(s, crate, 20).restY, falling.restY);
    const Life first = DropCrate(s, crate, 90);
    const Life second = DropCrate(s, crate, 90);
    EXPECT_EQ(s.scene().FindPool(crate)->resting(), 1);
    EXPECT_EQ(PhysicsWorld::Of(s.scene()).objectCount(), before);

    EXPECT_NEAR(first.restY, 0.25f, 0.05f); // on the ground, half the hull's height up
    EXPECT_FLOAT_EQ(second.restY, first.restY);
    ASSERT_FALSE(first.log.empty());
    EXPECT_EQ(first.log.front(), "CollisionEnter:Ground");
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.objectsInPlay, first.objectsInPlay);
}
