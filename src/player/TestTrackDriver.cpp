/*
 * Starts the bus's engine once, then in each frame turns key presses into calls on the bus, the
 * camera and the on-screen controls, and writes speed and gear to the label. Nothing happens
 * without a bus; the other handles are optional and tested where they are used. The toggles read
 * the current value from the object they change.
 */
#include "player/TestTrackDriver.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include <cstdio>

void TestTrackDriver::Start() {
    if (bus) bus->StartEngine();
}

void TestTrackDriver::Update() {
    if (!bus) return;
    VehicleController& v = *bus;
    if (Input::GetKeyDown("C") && chaseCamera) chaseCamera->ChangeCamera();
    if (Input::GetKeyDown("E")) {
        if (v.engineRunning)
            v.KillEngine();
        else
            v.StartEngine();
    }
    if (controls) {
        const char* modes[] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i)
            if (Input::GetKeyDown(modes[i])) controls->SetMode(i);
        if (Input::GetKeyDown("M")) controls->SetControlsEnabled(!controls->controlsEnabled);
    }
    if (Input::GetKeyDown("L")) v.lowBeamHeadLightsOn = !v.lowBeamHeadLightsOn;
    // Pressing the same key again switches it off; a different key moves straight over, so Left
    // followed by X gives Right.
    auto toggle = [&](IndicatorState s) {
        v.indicatorState = v.indicatorState == s ? IndicatorState::Off : s;
    };
    if (Input::GetKeyDown("Z")) toggle(IndicatorState::Left);
    if (Input::GetKeyDown("X")) toggle(IndicatorState::Right);
    if (Input::GetKeyDown("V")) toggle(IndicatorState::All);
    if (Input::GetKeyDown("R")) {
        v.ResetSpeed();
        v.transform().SetPositionAndRotation(startPosition, Quat::identity);
        // The bus is moved first, so Snap finds it at the start position.
        if (chaseCamera) chaseCamera->Snap();
    }
    if (speedLabel) {
        char buf[64];
        // A negative gear shows as R1 whatever its value; gear 3 shows as D3.
        std::snprintf(buf, sizeof buf, "%.0f km/h  %s%d%s", v.speed, v.currentGear < 0 ? "R" : "D",
                      v.currentGear < 0 ? 1 : v.currentGear,
                      v.engineRunning ? "" : "  (engine off)");
        speedLabel->text = buf;
    }
}
