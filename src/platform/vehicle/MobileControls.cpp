/*
 * Turns on-screen buttons, wheel drags and tilt into steering, throttle, brake and handbrake
 * values. Listeners added in Awake only record what is held, and Update derives the outputs from
 * that according to the mode. Changing the mode or switching the controls on or off clears all
 * held state, then shows the matching widgets.
 */
#include "platform/vehicle/MobileControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include <cmath>

Ref<MobileControls> MobileControls::instance;

void MobileControls::Awake() {
    instance = self<MobileControls>();
    Ref<MobileControls> me = self<MobileControls>();
    for (Ref<Button> b :
         {steerLeftButton, steerRightButton, gasButton, brakeButton, handbrakeButton}) {
        // Unset buttons are skipped, so a layout may do without some of them.
        if (!b) continue;
        b->onPointerDown.AddListener([me, b] {
            if (me) me->Hold(b, true);
        });
        b->onPointerUp.AddListener([me, b] {
            if (me) me->Hold(b, false);
        });
    }
    if (wheelTrigger) {
        wheelTrigger->onPointerDown.AddListener([me] {
            if (me) me->WheelDown();
        });
        wheelTrigger->onDrag.AddListener([me](float dx, float) {
            if (me) me->WheelDrag(dx);
        });
        wheelTrigger->onPointerUp.AddListener([me] {
            if (me) me->WheelUp();
        });
    }
}

void MobileControls::OnEnable() {
    // The controls enabled last become the shared instance. Disabling does not clear it, so
    // readers must check that it is active, as DriverInput::Read does.
    instance = self<MobileControls>();
    Apply();
}

void MobileControls::OnDisable() {
    Release();
}

void MobileControls::SetMode(int m) {
    if (m < TouchScreen || m > SteeringWheel) {
        Log::Warning("MobileControls: unknown control mode " + std::to_string(m) + ", using " +
                     std::to_string(Mathf::Clamp(m, 0, 2)));
        // Out-of-range modes go to the nearest one: -1 becomes 0 and 7 becomes 2.
        m = Mathf::Clamp(m, 0, 2);
    }
    mode_ = m;
    Release();
    Apply();
}

void MobileControls::SetControlsEnabled(bool on) {
    controlsEnabled = on;
    Release();
    Apply();
}

void MobileControls::Apply() {
    // Tolerates unset objects and calls SetActive only on a change. Tilt mode shows neither the
    // steering buttons nor the wheel.
    auto show = [](const Ref<GameObject>& g, bool on) {
        if (g && g->activeSelf() != on) g->SetActive(on);
    };
    show(touchButtons, controlsEnabled && mode_ == TouchScreen);
    show(steeringWheel, controlsEnabled && mode_ == SteeringWheel);
    show(pedals, controlsEnabled);
    show(dragArea, controlsEnabled);
}

// Let go of everything: a release that never arrives must not keep the gas on.
void MobileControls::Release() {
    left_ = right_ = gas_ = brake_ = handbrake_ = wheelHeld_ = false;
    // The outputs are cleared along with the flags, since no Update follows to do it once the
    // component is disabled.
    steer = throttle = brake = 0.f;
    handbrake = false;
    wheelAngle = 0.f;
}

void MobileControls::Hold(Ref<Button> which, bool down) {
    if (which == steerLeftButton)
        left_ = down;
    else if (which == steerRightButton)
        right_ = down;
    else if (which == gasButton)
        gas_ = down;
    else if (which == brakeButton)
        brake_ = down;
    else if (which == handbrakeButton)
        handbrake_ = down;
}

void MobileControls::WheelDown() {
    wheelHeld_ = true;
}
void MobileControls::WheelDrag(float dx) {
    wheelHeld_ = true;
    // Adds to the current angle, so a wheel caught on its way back turns on from there. At 0.5
    // degrees per pixel, 40 pixels add 20 degrees.
    wheelAngle =
        Mathf::Clamp(wheelAngle + dx * wheelDegreesPerPixel, -wheelMaxAngle, wheelMaxAngle);
}
void MobileControls::WheelUp() {
    wheelHeld_ = false;
}

void MobileControls::Update() {
    if (!controlsEnabled) {
        // Repeated each frame while off, so a press recorded in between does not last.
        Release();
        return;
    }
    switch (mode_) {
    case TouchScreen:
        steer = (right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f);
        break;
    case Tilt: {
        float a = Input::acceleration().x;
        // The dead zone is a threshold and is not subtracted: with 0.1 and a sensitivity of 2, a
        // tilt of 0.09 gives 0 and 0.11 gives 0.22.
        steer = std::fabs(a) < tiltDeadZone ? 0.f : Mathf::Clamp(a * tiltSensitivity, -1.f, 1.f);
        break;
    }
    case SteeringWheel:
        // A released wheel turns back at a steady rate: 90 degrees at 180 per second takes half a
        // second.
        if (!wheelHeld_)
            wheelAngle = Mathf::MoveTowards(wheelAngle, 0.f, wheelReturnSpeed * Time::deltaTime);
        // Scales the angle to -1..1; a maximum of 0 steers straight instead of dividing by zero.
        steer = wheelMaxAngle > 0.f ? wheelAngle / wheelMaxAngle : 0.f;
        // Positive z turns anticlockwise, so the sign is flipped to show a right turn clockwise.
        if (steeringWheel)
            steeringWheel->transform().SetLocalRotation(Quat::Euler(0, 0, -wheelAngle));
        break;
    }
    throttle = gas_ ? 1.f : 0.f;
    brake = brake_ ? 1.f : 0.f;
    handbrake = handbrake_;
}
