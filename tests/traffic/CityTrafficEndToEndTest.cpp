#include "CityStreetWatch.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include <gtest/gtest.h>

// The demo driver plays City level 1 among traffic for 100 s of game time:
// cars are placed and drive, and none leaves a waypoint it is held at by a
// signal while that waypoint is not on Go.
TEST(CityTraffic, CarsDriveAndNeverLeaveANodeTheyAreHeldAtBeforeGo) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();

    CityStreetWatch::Holds watch;
    for (int frame = 0; frame < 60 * 100; ++frame) {
        h.Step();
        watch.Observe(h.scene());
    }
    auto m = AIContoller::manager;
    ASSERT_TRUE(m);
    EXPECT_GT(m->currentVehicles, 0);
    EXPECT_LE(m->currentVehicles, m->maxVehicles);
    EXPECT_GT(watch.maxTravel, 100.f) << "no car drove along the roads";
    EXPECT_GT(watch.holds, 0) << "no car met a red signal";
    EXPECT_GT(watch.releases, 0) << "no held car drove on";
    EXPECT_EQ(watch.violations, 0) << "of " << watch.releases << " releases";
    std::printf("cars %d, holds %d, releases %d, travel %.0f\n", m->currentVehicles, watch.holds,
                watch.releases, watch.maxTravel);
}

// A car driven into the player's bus is removed by the bus's traffic trigger
// with the burst shown where it was.
TEST(CityTraffic, TheBusTrafficTriggerRemovesACarThatTouchesIt) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step(2);
    auto m = AIContoller::manager;
    ASSERT_TRUE(m && m->player);
    ASSERT_FALSE(m->vehicleTemplates.empty());
    Transform& bus = *m->player;
    // Saloon: 4.3 long, its "IaCar" volume 0.4 beyond each end.
    const float front = bus.gameObject()->GetComponent<BoxCollider>()->size.z * 0.5f + 2.15f;
    GameObject* car = GameObject::Instantiate(
        m->vehicleTemplates[0].get(), bus.TransformPoint({0, 0.5f, front + 1.f}), bus.rotation());
    car->SetActive(true);
    car->GetComponent<AIVehicle>()->vehicleStatus = VehicleStatus::EmptyOff; // parked
    Ref<GameObject> ref(car);
    h.Step(5);
    ASSERT_TRUE(ref) << "removed before it touched the bus";
    car->transform().SetPosition(bus.TransformPoint({0, 0.5f, front + 0.2f}));
    h.Step(5);
    EXPECT_FALSE(ref);
    GameObject* trigger = bus.gameObject()->FindChild("TrafficTrigger");
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->FindChild("Burst")->activeSelf());
}

// Ten minutes of City level 1 with the demo driver: cars removed far from
// the bus give their places back, so the streets never empty. Prints the
// cars in play at each minute; every second after the first minute holds at
// least a third of the cap.
TEST(CityTraffic, TheStreetsStayAliveForTenMinutes) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    auto m = AIContoller::manager;
    ASSERT_TRUE(m);
    int fewest = m->maxVehicles;
    std::string perMinute;
    for (int second = 1; second <= 600; ++second) {
        h.Step(60);
        const int cars = int(CityStreetWatch::Cars(h.scene()).size());
        if (second > 60) fewest = std::min(fewest, cars);
        if (second % 60 == 0) perMinute += " " + std::to_string(cars);
    }
    std::printf("cars in play per minute (cap %d):%s\n", m->maxVehicles, perMinute.c_str());
    EXPECT_GE(fewest * 3, m->maxVehicles) << "per minute:" << perMinute;
}
