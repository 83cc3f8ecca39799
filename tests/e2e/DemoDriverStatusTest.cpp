#include "app/SavedState.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// After boarding at the pick-up, the demo driver drives on and says so: a
// run that ends stuck somewhere later must not read "at a stop".
TEST(DemoDriverStatus, LeavesAtAStopOnceTheHoldEnds) {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    o.before = [] {
        SavedState::ModeName.Set("CityMode");
        SavedState::LevelIndexCityMode.Set(0);
    };
    Harness h(o);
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
