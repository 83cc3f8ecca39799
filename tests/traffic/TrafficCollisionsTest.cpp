/*
 * Calls the trigger and collision handlers of three traffic components directly, so no car has to
 * be driven into anything. The scene clock is advanced between calls to land just inside or just
 * outside a cooldown. Outcomes are read from public counters, active flags, captured log lines and
 * Ref handles, which turn false once their object is gone.
 */
#include "TrafficFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "traffic/CollisionTraffic.h"
#include "traffic/DisableTraffic.h"
#include "traffic/TrafficCollision.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// A traffic car with its "IaCar" volume as a child.
Collider& TrafficCar(Vector3 at, const char* volumeTag = "IaCar") {
    GameObject* car = GameObject::Create("Car");
    car->transform().SetLocalPosition(at);
    car->AddComponent<AIVehicle>();
    GameObject* v = GameObject::Create("IaCar", car);
    // The child is named "IaCar" whatever tag is passed, so a test with another tag shows that the
    // tag decides, not the name.
    v->tag = volumeTag;
    auto* box = v->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return *box;
}

// Counts whole lines equal to the text; a line that merely contains it is not counted.
int Count(const std::string& line) {
    const auto& l = Log::Captured();
    return int(std::count(l.begin(), l.end(), line));
}
} // namespace

TEST(CollisionTraffic, RemovesACarAtMostEveryTwoSecondsAndShowsChildOneFromTheSixth) {
    TrafficScene s;
    GameObject* trigger = GameObject::Create("TrafficTrigger");
    GameObject* burst = GameObject::Create("Burst", trigger);
    burst->SetActive(false);
    // Created after Burst, which makes it the child at index one.
    GameObject* badge = GameObject::Create("Badge", trigger);
    badge->SetActive(false);
    auto* ct = trigger->AddComponent<CollisionTraffic>();
    ct->Particle = Ref<Transform>(&burst->transform());
    s.Step();

    Collider& first = TrafficCar({4, 0, 0});
    // Taken before the handler runs, since the collider reference must not be used once its car is
    // removed.
    Ref<GameObject> firstCar(first.gameObject()->parent());
    ct->OnTriggerEnter(first);
    s.Step();
    EXPECT_FALSE(firstCar) << "the whole car is removed, not just its volume";
    EXPECT_TRUE(burst->activeSelf());
    // The trigger was never moved, so x = 4 shows the burst was brought to the car.
    EXPECT_NEAR(burst->transform().position().x, 4.f, 1e-4f);
    EXPECT_EQ(ct->collosioncount, 1);

    s.RunFor(1.f); // 1 s later: cooling down, left alone; the burst is gone
    Collider& second = TrafficCar({8, 0, 0});
    Ref<GameObject> secondCar(second.gameObject()->parent());
    ct->OnTriggerEnter(second);
    s.Step();
    EXPECT_TRUE(secondCar);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(ct->collosioncount, 1);

    s.RunFor(1.1f); // 2.1 s after the first
    Collider& third = TrafficCar({8, 0, 0});
    ct->OnTriggerEnter(third);
    EXPECT_EQ(ct->collosioncount, 2);

    // Not an "IaCar" volume: ignored.
    s.RunFor(2.1f);
    // The 2.1 s wait has already ended the cooldown, so only the tag can keep the count at 2.
    ct->OnTriggerEnter(TrafficCar({0, 0, 0}, "TrafficVehicle"));
    EXPECT_EQ(ct->collosioncount, 2);

    // The count enters at 2, so each pass adds one: the badge stays hidden at 3, 4 and 5 and shows
    // at 6.
    for (int k = 3; k <= 6; ++k) {
        s.RunFor(2.1f);
        ct->OnTriggerEnter(TrafficCar({0, 0, 0}));
        EXPECT_EQ(ct->collosioncount, k);
        EXPECT_EQ(badge->activeSelf(), k >= 6) << k;
    }
}

TEST(TrafficCollision, LogsAPlayerContactAtMostEveryThreeSeconds) {
    TrafficScene s;
    Log::StartCapture();
    auto* tc = GameObject::Create("Car")->AddComponent<TrafficCollision>();
    s.playerObject->tag = "Player";
    Collision withPlayer;
    withPlayer.gameObject = Ref<GameObject>(s.playerObject);
    Collision withWall;
    withWall.gameObject = Ref<GameObject>(GameObject::Create("Wall"));
    // The wall comes first to show that it neither logs nor starts the cooldown, which would
    // swallow the player contact that follows.
    tc->OnCollisionEnter(withWall);
    EXPECT_EQ(Count("Traffic hit Player"), 0);
    tc->OnCollisionEnter(withPlayer);
    s.RunFor(2.9f);
    tc->OnCollisionEnter(withPlayer);
    EXPECT_EQ(Count("Traffic hit Player"), 1);
    // 2.9 + 0.2 puts this contact 3.1 s after the logged one, so the ignored contact at 2.9 s must
    // not have restarted the wait.
    s.RunFor(0.2f);
    tc->OnCollisionEnter(withPlayer);
    EXPECT_EQ(Count("Traffic hit Player"), 2);
    Log::StopCapture();
}

TEST(DisableTraffic, RemovesOnlyCarsByTheirIaCarVolume) {
    TrafficScene s;
    Log::StartCapture();
    auto* zone = GameObject::Create("Zone")->AddComponent<DisableTraffic>();
    Collider& tagged = TrafficCar({0, 0, 0});
    Collider& other = TrafficCar({0, 0, 0}, "TrafficVehicle");
    // Handles to the parents, so the checks cover the whole car and not just its volume.
    Ref<GameObject> taggedCar(tagged.gameObject()->parent()),
        otherCar(other.gameObject()->parent());
    zone->OnTriggerEnter(tagged);
    zone->OnTriggerEnter(other);
    s.Step();
    EXPECT_FALSE(taggedCar);
    EXPECT_TRUE(otherCar);
    EXPECT_EQ(Count("Traffic Collided"), 1);
    Log::StopCapture();
}
