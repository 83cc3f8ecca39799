#include "player/DemoDriver.h"
#include "traffic/CityStreetWatch.h"
#include <gtest/gtest.h>

// After boarding at the pick-up, the demo driver drives on and says so: a
// run that ends stuck somewhere later must not read "at a stop".
TEST(DemoDriverStatus, LeavesAtAStopOnceTheHoldEnds) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    Ref<DemoDriver> driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    ASSERT_TRUE(
        h.RunUntil([&] { return driver && driver->phase() == DemoDriver::Phase::Held; }, 300.f))
        << driver->status();
    EXPECT_EQ(driver->status(), "at a stop");
    ASSERT_TRUE(
        h.RunUntil([&] { return driver && driver->phase() == DemoDriver::Phase::Driving; }, 120.f));
    h.Step();
    EXPECT_EQ(driver->status(), "driving");
}
