#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayScript.h"
#include "platform/physics/Rigidbody.h"
#include <gtest/gtest.h>

// Entering a stop sets the bus on the trigger's x and z, at its own height,
// turned as the trigger is, whatever speed and heading it arrives at.
TEST(StopPlacement, AStopSetsTheBusOnItsTriggerAtItsOwnHeight) {
    for (const char* stop : {"PickupStop", "FuelStop", "FinishStop"}) {
        Harness h = CityLevel(1); // level 2 has all three stops
        GameObject* trigger = h.find(std::string("Levels/Level2/") + stop + "/Trigger");
        ASSERT_TRUE(trigger) << stop;
        auto gs = GameplayScript::instance;
        auto body = gs->PlayerBody();
        Transform& bus = gs->Player->transform();
        const Vector3 centre = trigger->transform().position();
        const Quaternion turned = trigger->transform().rotation();
        // Driven in at 15 m/s, 20 degrees off the stop's heading.
        const Vector3 way = turned * Quat::Euler(0, 20, 0) * Vector3(0, 0, 1);
        bus.SetPosition(centre - way * 25.f + Vector3(0, 0.6f, 0));
        bus.SetRotation(turned * Quat::Euler(0, 20, 0));
        float lastY = bus.position().y;
        for (int i = 0; i < 180 && !body->isKinematic; ++i) {
            body->SetVelocity(way * 15.f);
            lastY = bus.position().y;
            h.Step();
        }
        ASSERT_TRUE(body->isKinematic) << stop << " never held the bus";
        h.Step(3);
        const Vector3 at = bus.position();
        EXPECT_NEAR(at.x, centre.x, 1e-2f) << stop;
        EXPECT_NEAR(at.z, centre.z, 1e-2f) << stop;
        EXPECT_NEAR(at.y, lastY, 0.3f) << stop; // its own height, not the trigger's
        EXPECT_GT(std::fabs(glm::dot(bus.rotation(), turned)), 1.f - 1e-5f) << stop;
        h.RunFor(1.f); // and it stays there while held
        EXPECT_NEAR(Vec3::Distance(bus.position(), at), 0.f, 1e-3f) << stop;
    }
}
