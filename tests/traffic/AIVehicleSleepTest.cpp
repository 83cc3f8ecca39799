#include "TrafficFixture.h"
#include "traffic/VehicleControl.h"
#include <gtest/gtest.h>

// Cars at rest that only wait sleep (no probes, no drive) and wake as soon as
// what holds them changes, behaving then as if they had stayed awake.
namespace {
struct SleepScene : TrafficScene {
    GameObject* entry = nullptr; // the signal waypoint at z = 14
    GameObject* junction = nullptr;

    SleepScene() {
        junction = GameObject::Create("Junction");
        junction->transform().SetLocalPosition({0, 0, 20});
        entry = NodeObject("1", {0, 0, 14});
        GameObject* before = NodeObject("2", {0, 0, -40});
        N(entry).previousNode = T(before);
        N(entry).nextNode = T(junction);
        N(before).nextNode = T(entry);
        N(before).previousNode = T(junction);
        entry->SetActive(true);
        before->SetActive(true);
        N(entry).trafficMode = TrafficMode::Stop;
    }
    // A driving car with a solid body on the probes' layer, routed to `node`.
    AIVehicle& DrivingCar(Vector3 at, GameObject* node) {
        AIVehicle& car = Car(at, false);
        GameObject* g = car.gameObject();
        g->layer = 11;
        g->AddComponent<BoxCollider>()->size = {2.f, 1.5f, 4.f};
        g->AddComponent<VehicleControl>();
        car.myStatue = "NextPoint";
        car.wayMove = WayMove::Right;
        car.currentNode = car.nextNode = T(node);
        g->SetActive(true);
        return car;
    }
    static float Speed(AIVehicle& car) { return car.GetComponent<VehicleControl>()->speed; }
};
} // namespace

TEST(AIVehicleSleep, AHeldCarAndTheCarQueuedBehindItSleepUntilGo) {
    SleepScene s;
    AIVehicle& held = s.DrivingCar({0, 0, 10}, s.entry);
    // Behind it, out of the waiting reach (5) of its centre probe, on a free road.
    GameObject* far = TrafficScene::NodeObject("3", {0, 0, 300});
    TrafficScene::N(far).nextNode = TrafficScene::T(s.junction);
    far->SetActive(true);
    AIVehicle& queued = s.DrivingCar({0, 0, 0}, far);
    s.Step(10);
    EXPECT_TRUE(held.trafficStop);
    EXPECT_TRUE(held.Asleep());
    EXPECT_TRUE(queued.AIBrake) << "brakes with the held car ahead";
    EXPECT_FALSE(queued.RearGear);
    EXPECT_TRUE(queued.Asleep());
    const Vector3 heldAt = held.transform().position();

    TrafficScene::N(s.entry).trafficMode = TrafficMode::Go;
    s.Step();
    EXPECT_FALSE(held.Asleep());
    EXPECT_FALSE(held.trafficStop);
    EXPECT_GT(held.AIAccel, 0.f);
    s.Step();
    EXPECT_FALSE(queued.Asleep()) << "the car ahead let go of its brake";
    EXPECT_FALSE(queued.AIBrake);
    s.RunFor(0.5f);
    EXPECT_GT(SleepScene::Speed(held), 0.f);
    EXPECT_GT(held.transform().position().z, heldAt.z);
    EXPECT_GT(SleepScene::Speed(queued), 0.f);
}

TEST(AIVehicleSleep, ACarWaitingOutItsTimerSleepsThroughItAndThenBrakes) {
    SleepScene s;
    TrafficScene::N(s.entry).trafficMode = TrafficMode::Go;
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 11;
    wall->transform().SetLocalPosition({0, 0, 2.5f + 4.f + 0.5f});
    wall->AddComponent<BoxCollider>()->size = {4.f, 2.f, 1.f};
    AIVehicle& car = s.DrivingCar({0, 0, 0}, s.entry);
    s.Step(2);
    ASSERT_TRUE(car.RearGear);
    const float wait = car.waitingTime;
    EXPECT_TRUE(car.Asleep());
    s.RunFor(wait - 0.2f);
    EXPECT_TRUE(car.Asleep());
    s.RunFor(0.4f);
    EXPECT_FALSE(car.Asleep() && car.waitingTime > 0.f) << "the timer woke it";
    EXPECT_EQ(car.waitingTime, 0.f);
    EXPECT_GT(car.stopTimer, 0.f);
    EXPECT_LT(car.stopTimer, 0.4f);
    EXPECT_TRUE(car.AIBrake);
    // Braking (asleep again) until the stop timer reaches 3, then backing up.
    s.RunFor(3.f);
    EXPECT_EQ(car.stopTimer, 3.f);
    EXPECT_FALSE(car.Asleep());
    EXPECT_LT(car.AIAccel, 0.f);
    s.RunFor(0.5f);
    EXPECT_LT(SleepScene::Speed(car), 0.f) << "reversing";
}

TEST(AIVehicleSleep, MotionInReachThePlayerOrAMoveWakesAHeldCar) {
    SleepScene s;
    AIVehicle& car = s.DrivingCar({0, 0, 10}, s.entry);
    GameObject* walker = GameObject::Create("Walker");
    walker->layer = 11;
    walker->transform().SetLocalPosition({40, 0, 15});
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    walker->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    s.Step(10);
    ASSERT_TRUE(car.Asleep());
    walker->transform().SetLocalPosition({30, 0, 15}); // moving, but out of reach
    s.Step(3);
    EXPECT_TRUE(car.Asleep());
    walker->transform().SetLocalPosition({0, 0, 15}); // 2.5 ahead of the probes
    s.Step(3);
    EXPECT_TRUE(car.RearGear) << "saw someone in front and started its wait";
    EXPECT_GT(car.waitingTime, 0.f);

    s.playerObject->transform().SetLocalPosition({0, 0, 14});
    s.Step();
    EXPECT_FALSE(car.Asleep());
    EXPECT_TRUE(car.Headlight->activeSelf()) << "blinks at the bus";
    // The bus close to where the car is put, not to where it sleeps.
    s.playerObject->transform().SetLocalPosition({100, 0, 13});
    s.Step(3);
    ASSERT_TRUE(car.Asleep());
    EXPECT_FALSE(car.Headlight->activeSelf());
    car.transform().SetLocalPosition({100, 0, 10});
    s.Step();
    EXPECT_TRUE(car.Headlight->activeSelf()) << "woke where it was put";
}
