/*
 * Fires pointer events on the on-screen buttons, sets tilt, keys and axes in Input, and checks
 * what reaches the bus. Values travel in one direction: a control or Input changes the panel's or
 * the keyboard's steer and throttle, and a simulation step hands them to the vehicle controller. A
 * test therefore acts, steps, then reads the controller. The panel is built by its builder, so the
 * scene paths used here depend on the object names it creates. Input is static, so keys and axes
 * don't belong to a fixture.
 */
#include "platform/vehicle/MobileControls.h"
#include "BusFixture.h"
#include "platform/core/Log.h"
#include "platform/vehicle/CameraDragArea.h"
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include <gtest/gtest.h>

namespace {
// The bus driven by the player through the standard on-screen controls.
struct PlayerBus : BusOnGround {
    // Both pointers are borrowed: the scene's objects own the components, so neither may be used
    // once its object is destroyed.
    MobileControls* mc;
    VehicleCamera* cam;
    PlayerBus() {
        // The fixture's bus is driven by code until this flag is set; without it the bus would not
        // take its inputs from the panel or the keys.
        vc->playerControlled = true;
        GameObject* rig = GameObject::Create("CameraRig");
        cam = rig->AddComponent<VehicleCamera>();
        mc = MobileControlsBuilder::Build(Ref<VehicleCamera>(cam))
                 ->GetComponent<MobileControls>()
                 .get();
        // One step with the finished panel, so each test begins with controls that have already
        // run.
        Step();
    }
    // The path is relative to the panel and must name an object with a Button, since the result is
    // dereferenced directly.
    Button& button(const char* path) {
        return *scene().FindPath(std::string("MobileControls/") + path)->GetComponent<Button>();
    }
};
} // namespace

// Each mode steers its own way; the pedals work in all of them.
TEST(MobileControls, EveryModeDrivesTheBusForwardAndRight) {
    for (int mode :
         {MobileControls::TouchScreen, MobileControls::Tilt, MobileControls::SteeringWheel}) {
        // A new bus for each mode, so speed, position and held pedals from one mode cannot carry a
        // later one past its thresholds.
        PlayerBus s;
        s.mc->SetMode(mode);
        // These two checks cover tilt as well: there both comparisons are false, so the buttons
        // and the wheel must both be hidden.
        EXPECT_EQ(s.scene().FindPath("MobileControls/TouchButtons")->activeSelf(),
                  mode == MobileControls::TouchScreen);
        EXPECT_EQ(s.scene().FindPath("MobileControls/SteeringWheel")->activeSelf(),
                  mode == MobileControls::SteeringWheel);
        s.button("Pedals/Gas").onPointerDown.Invoke();
        if (mode == MobileControls::TouchScreen)
            s.button("TouchButtons/SteerRight").onPointerDown.Invoke();
        if (mode == MobileControls::Tilt) Input::SetAcceleration({0.3f, 0, -1});
        if (mode == MobileControls::SteeringWheel) {
            s.mc->wheelTrigger->onPointerDown.Invoke();
            s.mc->wheelTrigger->onDrag.Invoke(225.f, 0.f); // 135 of 270 degrees
        }
        s.RunFor(4.f);
        EXPECT_GT(s.vc->speed, 8.f) << mode;
        // The wheel case asks for 135 / 270 = 0.5 of the lock, a little above this limit. A tilt
        // of 0.3 has to come out larger than it went in to pass.
        EXPECT_GT(s.vc->steerInput, 0.4f) << mode;
        EXPECT_GT(s.pos().x, 0.5f) << mode; // turned right
        EXPECT_GT(s.pos().z, 5.f) << mode;
        // Let go: no more gas, steering back to the middle.
        s.button("Pedals/Gas").onPointerUp.Invoke();
        // The releases run in every mode, so a control also gets a release without a press where
        // it was not used. Steering must still end at exactly 0.
        s.button("TouchButtons/SteerRight").onPointerUp.Invoke();
        Input::SetAcceleration({0, 0, -1});
        s.mc->wheelTrigger->onPointerUp.Invoke();
        s.RunFor(1.f);
        EXPECT_EQ(s.mc->throttle, 0.f) << mode;
        EXPECT_EQ(s.mc->steer, 0.f) << mode;
    }
}

TEST(MobileControls, BrakeAndHandbrakePedalsReachTheBus) {
    PlayerBus s;
    s.button("Pedals/Gas").onPointerDown.Invoke();
    s.RunFor(5.f);
    s.button("Pedals/Gas").onPointerUp.Invoke();
    // Read before any step follows the release, so this is the speed at the end of the 5 s of gas.
    float before = s.vc->speed;
    s.button("Pedals/Brake").onPointerDown.Invoke();
    s.Step(2);
    EXPECT_EQ(s.vc->brakeInput, 1.f);
    // The brake is let go before the handbrake goes on, so the slowing below a fifth of the old
    // speed is mostly the handbrake's work.
    s.button("Pedals/Brake").onPointerUp.Invoke();
    s.button("Pedals/Handbrake").onPointerDown.Invoke();
    s.Step(2);
    EXPECT_TRUE(s.vc->handbrakeInput);
    s.RunFor(4.f);
    EXPECT_LT(s.vc->speed, before * 0.2f);
}

// A press gives FirstLock at once, and the remaining 1 - FirstLock is added evenly over one
// second. Held for 0.5 s, the result is FirstLock plus half of the rest; from 1 s on it stays at
// full lock, which the 3 s case checks.
TEST(MobileControls, SteeringKeysFeedTheLockInAsTheyAreHeld) {
    struct Case {
        float keys;
        float heldFor;
        float steer;
    };
    const float first = KeyboardSteering::FirstLock;
    for (Case c : {Case{1, 0.02f, first + (1 - first) * 0.02f},
                   {1, 0.5f, first + (1 - first) * 0.5f},
                   {-1, 1.f, -1},
                   {-1, 3.f, -1},
                   {0, 1.f, 0}}) {
        KeyboardSteering keys;
        float steer = 0.f;
        // The small margin keeps rounding in the summed time from adding a call: 0.02 s gives one
        // call, 0.5 s gives 25. The first call already counts its own 0.02 s.
        for (float t = 0; t < c.heldFor - 1e-4f; t += 0.02f) steer = keys.Step(c.keys, 0.02f);
        EXPECT_NEAR(steer, c.steer, 1e-3f) << c.keys << " held " << c.heldFor;
    }
    // Let go or turn the other way, and the lock starts again from a press.
    KeyboardSteering keys;
    // 50 calls of 0.02 s reach full lock, so anything left over from this hold would show in the
    // checks below.
    for (int i = 0; i < 50; ++i) keys.Step(1, 0.02f);
    EXPECT_EQ(keys.Step(0, 0.02f), 0.f);
    EXPECT_NEAR(keys.Step(1, 0.02f), first + (1 - first) * 0.02f, 1e-3f);
    // The key goes from right to left with no neutral call between, so the change of sign alone
    // must restart the build-up.
    EXPECT_NEAR(keys.Step(-1, 0.02f), -(first + (1 - first) * 0.02f), 1e-3f);

    // The player's bus reads its keys through it.
    PlayerBus s;
    Input::SetKey("D", true);
    // Five frames of 1/60 s are about 0.08 s, so the steering is still close to FirstLock.
    s.Step(5);
    EXPECT_LT(s.vc->steerInput, 0.6f) << "a short press is a small correction";
    s.RunFor(1.f);
    EXPECT_FLOAT_EQ(s.vc->steerInput, 1.f) << "held, it reaches full lock";
    Input::SetKey("D", false);
}

TEST(MobileControls, KeyboardDrivesTheSameBus) {
    PlayerBus s;
    Input::SetKey("W", true);
    Input::SetKey("D", true);
    s.RunFor(4.f);
    EXPECT_GT(s.vc->speed, 8.f);
    EXPECT_GT(s.pos().x, 0.5f);
    Input::SetKey("W", false);
    Input::SetKey("D", false);
    Input::SetKey("Space", true);
    s.Step();
    EXPECT_TRUE(s.vc->handbrakeInput);
    Input::SetKey("Space", false);
    // Gamepad axes.
    Input::SetAxis("Steer", -0.6f);
    // Axis values must arrive unchanged, without the build-up that keys get. The keys are up by
    // now, so they don't compete with the axes.
    Input::SetAxis("Throttle", 0.8f);
    s.Step(2);
    EXPECT_FLOAT_EQ(s.vc->steerInput, -0.6f);
    EXPECT_FLOAT_EQ(s.vc->throttleInput, 0.8f);
}

TEST(MobileControls, DisabledControlsHideAndLetGo) {
    PlayerBus s;
    s.button("Pedals/Gas").onPointerDown.Invoke();
    s.Step();
    EXPECT_EQ(s.mc->throttle, 1.f);
    // The gas is still held and no release is sent, so disabling the controls must clear the
    // throttle by itself.
    s.mc->SetControlsEnabled(false);
    s.Step();
    EXPECT_EQ(s.mc->throttle, 0.f);
    EXPECT_EQ(s.vc->throttleInput, 0.f);
    EXPECT_FALSE(s.scene().FindPath("MobileControls/Pedals")->activeSelf());
    EXPECT_FALSE(s.scene().FindPath("MobileControls/DragArea")->activeSelf());
    // Deactivating the whole panel lets go too (a release may never come).
    s.mc->SetControlsEnabled(true);
    // A new press is needed to get throttle again; otherwise the zero at the end would prove
    // nothing about deactivating the panel.
    s.button("Pedals/Gas").onPointerDown.Invoke();
    s.Step();
    s.mc->gameObject()->SetActive(false);
    s.Step(2);
    EXPECT_EQ(s.vc->throttleInput, 0.f);
}

TEST(MobileControls, DragAreaOrbitsTheCameraAndRaisesItsEvents) {
    PlayerBus s;
    GameObject* drag = s.scene().FindPath("MobileControls/DragArea");
    auto area = drag->GetComponent<CameraDragArea>();
    std::vector<float> deltas;
    int ends = 0;
    area->onDrag.AddListener([&](const DragEventData& d) { deltas.push_back(d.delta.x); });
    area->onEndDrag.AddListener([&] { ++ends; });
    auto trigger = drag->GetComponent<EventTrigger>();
    trigger->onDrag.Invoke(100.f, 0.f);
    trigger->onDrag.Invoke(20.f, -40.f);
    trigger->onEndDrag.Invoke();
    EXPECT_EQ(deltas, (std::vector<float>{100.f, 20.f}));
    EXPECT_EQ(ends, 1);
    // Horizontal drags add up: 100 + 20 = 120 units times orbitSpeed. The vertical one changes
    // sign, so a drag of -40 raises orbitY by 40 units.
    EXPECT_NEAR(s.cam->orbitX, 120.f * s.cam->orbitSpeed, 1e-4f);
    EXPECT_NEAR(s.cam->orbitY, 40.f * s.cam->orbitSpeed, 1e-4f);
    s.cam->ResetOrbit();
    EXPECT_EQ(s.cam->orbitX, 0.f);
    EXPECT_EQ(s.cam->orbitY, 0.f);
    // With the controls disabled the area switches itself off.
    s.mc->controlsEnabled = false;
    // The flag was set directly, not through SetControlsEnabled, so the area has to notice it
    // during a step.
    s.Step();
    EXPECT_FALSE(drag->activeSelf());
}

TEST(MobileControls, UnknownModeIsClampedAndLogged) {
    PlayerBus s;
    Log::StartCapture();
    s.mc->SetMode(7);
    // Modes run from 0 to 2, so 7 becomes 2, the wheel, and -1 becomes 0, the touch buttons.
    EXPECT_EQ(s.mc->mode(), MobileControls::SteeringWheel);
    s.mc->SetMode(-1);
    EXPECT_EQ(s.mc->mode(), MobileControls::TouchScreen);
    // One message for each of the two bad calls.
    EXPECT_EQ(Log::Captured().size(), 2u);
    Log::StopCapture();
}
