/*
 * Drives the City bus with simulated keys and checks the signs of the angles and offsets that
 * result. Both tests start from Driving(), hold keys through Input while the Harness steps frames,
 * then read the effect components found on the player. The held keys outlive the frames, so a Keys
 * object clears them at the end of each test.
 */
#include "effects/BodyRoll.h"
#include "effects/SteeringWheelTurn.h"
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelOptions.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// The bus as the player sees it: the chase camera sways with the bus and
// banks in turns, the body leans out of a turn, the cabin's steering wheel
// turns with the steering and the camera button puts the player at the
// driver's eyes.
namespace {
// ActiveEngine() is called directly, in place of holding the start button, so the keys can move
// the bus.
Harness Driving() {
    Harness h = CityLevel();
    GameplayScript::instance->Dashboard().ActiveEngine();
    return h;
}
// Lets go of every key when the test ends, also when a failed ASSERT returns early.
struct Keys {
    ~Keys() { Input::Reset(); }
};
} // namespace

TEST(ChaseCamera, FallsBackWhenPullingAwayAndBanksAndSwingsInATurn) {
    Harness h = Driving();
    Keys keys;
    GameplayScript& gs = *GameplayScript::instance;
    VehicleCamera& cam = *gs.ChaseCamera();
    Transform& bus = gs.Player->transform();
    Input::SetKey("Up", true);
    h.RunFor(1.5f);
    // The dot product with forward is negative when the sway points backwards.
    EXPECT_LT(glm::dot(cam.sway(), bus.forward()), -0.1f) << "pulling away pushes the camera back";

    Input::SetKey("Right", true);
    h.RunFor(2.5f);
    EXPECT_GT(cam.roll(), 0.5f) << "a right turn banks the view";
    EXPECT_LT(glm::dot(cam.sway(), bus.right()), -0.1f) << "the camera swings out of the turn";
    auto lean = gs.Player->FindChild("Body")->GetComponent<BodyRoll>();
    ASSERT_TRUE(lean);
    // In the same right turn the view's roll is positive and the body's is negative.
    EXPECT_LT(lean->rollAngle(), -0.5f) << "the body leans out of a right turn";
}

TEST(Cabin, WheelTurnsWithTheSteeringAndTheCameraButtonSeatsTheDriver) {
    Harness h = Driving();
    Keys keys;
    GameplayScript& gs = *GameplayScript::instance;
    PlayerScript& ps = *gs.Player->GetComponent<PlayerScript>();
    gs.Options().ChangeCameraAngles();
    h.Step();
    EXPECT_TRUE(ps.InteriorCamera->activeInHierarchy());
    EXPECT_TRUE(ps.InteriorCamera->GetComponentInChildren<Camera>()->enabled());
    EXPECT_TRUE(ps.DriverWithSteering->activeInHierarchy());
    EXPECT_FALSE(ps.Streeing->activeInHierarchy());

    auto wheel = ps.DriverWithSteering->GetComponentInChildren<SteeringWheelTurn>();
    ASSERT_TRUE(wheel);
    Input::SetKey("Up", true);
    Input::SetKey("Left", true);
    h.RunFor(1.f);
    EXPECT_LT(wheel->WheelAngle(), -90.f) << "a left turn turns the wheel left";
    // Up stays held, so the bus is still driving while the wheel comes back.
    Input::SetKey("Left", false);
    h.RunFor(2.f);
    EXPECT_NEAR(wheel->WheelAngle(), 0.f, 5.f) << "let go, it comes back";

    gs.Options().ChangeCameraAngles();
    h.Step();
    EXPECT_FALSE(ps.InteriorCamera->activeInHierarchy());
    EXPECT_TRUE(ps.Streeing->activeInHierarchy());
}
