/*
 * Boots the engine with the test track scene and plays it through keys, buttons and tilt, so
 * scene, controls, bus, gate and display are checked together. Each test owns a Track, advances it
 * in frames of 1/60 s and looks objects up by path. Input and the physics settings are static, so
 * the fixture resets them before booting. Input must be set between runs or from the poll hook,
 * because only frames act on it.
 */
#include "content/testtrack/TestTrackScene.h"
#include "gameplay/TrackGate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include <gtest/gtest.h>

namespace {
// Lookups go through the active scene on each call, so no object pointer is kept here. A path
// passed to the accessors must exist, since their results are dereferenced.
struct Track {
    Engine engine;
    Track() {
        Physics::ResetSettings();
        Input::Reset();
        engine.buildList.push_back(TestTrackScene());
        engine.Boot("TestTrack");
    }
    // A key or tilt still set at the end of a test would otherwise stay in the static Input;
    // several tests here never release theirs.
    ~Track() { Input::Reset(); }
    Scene& scene() { return *engine.activeScene(); }
    GameObject* find(const char* path) { return scene().FindPath(path); }
    VehicleController& bus() { return *find("Bus")->GetComponent<VehicleController>(); }
    int gate() { return find("Gate/GateTrigger")->GetComponent<TrackGate>()->crossings; }
    void Run(float seconds) {
        // The frame count is cut to a whole number: 3.5 s gives 210 frames, and 1/60 s gives
        // exactly one, which the key helper below relies on.
        for (int i = 0; i < int(seconds * 60); ++i) engine.Frame(1.f / 60.f);
    }
    Button& button(const char* path) { return *find(path)->GetComponent<Button>(); }
};
} // namespace

TEST(TestTrack, KeyboardDrivesTheBusThroughTheGate) {
    Track t;
    t.Run(0.5f);
    EXPECT_TRUE(t.bus().engineRunning);
    Input::SetKey("Up", true);
    t.Run(12.f);
    EXPECT_GT(t.bus().speed, 30.f);
    // Exactly one, so a single pass must not count again while the long bus is still inside the
    // trigger.
    EXPECT_EQ(t.gate(), 1); // the gate spans the road 40 m ahead
    EXPECT_EQ(t.find("Hud/GateText")->GetComponent<Text>()->text, "Gate: 1");
    EXPECT_NE(t.find("Hud/SpeedText")->GetComponent<Text>()->text.find("km/h"), std::string::npos);
    EXPECT_NEAR(t.find("Bus")->transform().position().x, 0.f, 1.f); // on the straight road
}

TEST(TestTrack, OnScreenControlsDriveInEveryMode) {
    for (int mode = 0; mode < 3; ++mode) {
        Track t;
        t.Run(0.2f);
        t.find("TestTrack"); // the key helper is there
        auto mc = t.find("MobileControls")->GetComponent<MobileControls>();
        mc->SetMode(mode);
        t.button("MobileControls/Pedals/Gas").onPointerDown.Invoke();
        if (mode == 0) t.button("MobileControls/TouchButtons/SteerLeft").onPointerDown.Invoke();
        if (mode == 1) Input::SetAcceleration({-0.4f, 0, -1});
        // No pointer press comes first: a drag alone must turn the wheel. Negative is left.
        if (mode == 2) mc->wheelTrigger->onDrag.Invoke(-270.f, 0.f);
        t.Run(3.5f);
        Vector3 p = t.find("Bus")->transform().position();
        EXPECT_GT(t.bus().speed, 8.f) << mode;
        EXPECT_LT(p.x, -1.f) << mode; // turned left
        EXPECT_GT(p.z, 5.f) << mode;
    }
}

TEST(TestTrack, KeysSwitchViewsModesAndEngine) {
    Track t;
    t.Run(0.2f);
    // A key goes down during a frame's input poll, as the front end does it.
    auto press = [&](std::string key) {
        // The hook sets the key inside the frame, and one frame runs. It is then cleared, or the
        // next frame would press the key again. The extra frame with the key up lets a second
        // press of the same key count as new, as the two presses of E need.
        t.engine.onPollInput.push_back([key] { Input::SetKey(key, true); });
        t.Run(1.f / 60.f);
        t.engine.onPollInput.clear();
        Input::SetKey(key, false);
        t.Run(1.f / 60.f);
    };
    press("3");
    // Number keys count from 1 and modes from 0, so key 3 selects mode 2.
    EXPECT_EQ(t.find("MobileControls")->GetComponent<MobileControls>()->mode(), 2);
    press("E");
    // The engine already runs after boot, so the first E turns it off and the second turns it on
    // again.
    EXPECT_FALSE(t.bus().engineRunning);
    press("E");
    EXPECT_TRUE(t.bus().engineRunning);
    press("C");
    EXPECT_EQ(t.find("CameraRig")->GetComponent<VehicleCamera>()->cameraMode, 1);
}
