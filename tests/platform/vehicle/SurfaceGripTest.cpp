#include "platform/vehicle/SurfaceGrip.h"
#include "BusFixture.h"
#include <gtest/gtest.h>

namespace {
// Degrees the bus turns in 2 s at full lock from 45 km/h, on ground whose
// grip is `surface` (only west of x = -50 when `westOnly`) in a weather of
// `weather`; -1: no grip object in the scene.
float TurnOn(float surface, float weather, bool westOnly = false) {
    BusOnGround b;
    if (surface >= 0.f) {
        auto* g = GameObject::Create("Grip")->AddComponent<SurfaceGrip>();
        g->surfaceAt = [surface, westOnly](Vector3 p) {
            return !westOnly || p.x < -50.f ? surface : 1.f;
        };
        g->weather = weather;
    }
    b.vc->throttleInput = 1.f;
    b.RunUntil([&] { return b.vc->speed > 45.f; }, 20.f);
    b.vc->throttleInput = 0.f;
    float before = b.yaw();
    b.vc->steerInput = 1.f;
    b.RunFor(2.f);
    return Mathf::DeltaAngle(before, b.yaw());
}
} // namespace

// Tyres hold by the surface under them times the weather: less grip turns
// the bus less at the same lock; the scene without a grip object and a grip
// of 1 are dry asphalt; the surface is looked up where the wheels touch.
TEST(SurfaceGrip, TheGroundAndTheWeatherSetHowHardTheBusCanTurn) {
    float dry = TurnOn(1.f, 1.f);
    EXPECT_NEAR(TurnOn(-1.f, 1.f), dry, 0.01f);
    float wet = TurnOn(1.f, 0.5f), mud = TurnOn(0.5f, 1.f), wetMud = TurnOn(0.5f, 0.5f);
    EXPECT_NEAR(wet, mud, 0.5f);
    EXPECT_LT(wet, dry - 3.f);
    EXPECT_LT(wetMud, mud - 3.f);
    EXPECT_NEAR(TurnOn(0.2f, 1.f, true), dry, 0.01f); // the mud lies elsewhere
}
