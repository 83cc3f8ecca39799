#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Selectable.h"

// The on-screen driving controls: in mode 0 touch buttons steer left and
// right, in mode 1 the device's tilt steers, in mode 2 a steering wheel is
// turned by dragging; gas, brake and handbrake pedals in every mode. Its
// outputs feed DriverInput. Disabled controls (desktop) hide all of it and
// output nothing.
class MobileControls : public Behaviour {
    COMPONENT(MobileControls)
public:
    enum Mode { TouchScreen = 0, Tilt = 1, SteeringWheel = 2 };
    static Ref<MobileControls> instance;

    bool controlsEnabled = true;
    float tiltSensitivity = 2.5f; // steer per unit of sideways acceleration (g)
    float tiltDeadZone = 0.05f;
    float wheelMaxAngle = 270.f;       // wheel turn for full lock, degrees
    float wheelDegreesPerPixel = 0.6f; // per reference pixel of horizontal drag
    float wheelReturnSpeed = 540.f;    // degrees per second once let go

    // The user-interface objects (made by MobileControlsBuilder or the scene).
    Ref<GameObject> touchButtons, steeringWheel, pedals, dragArea;
    Ref<Button> steerLeftButton, steerRightButton, gasButton, brakeButton, handbrakeButton;
    Ref<EventTrigger> wheelTrigger;

    // Outputs, refreshed every frame.
    float steer = 0.f;
    float throttle = 0.f;
    float brake = 0.f;
    bool handbrake = false;
    float wheelAngle = 0.f;

    int mode() const { return mode_; }
    // Shows the objects of the mode; an unknown mode is clamped and logged.
    void SetMode(int mode);
    void SetControlsEnabled(bool on);

    // The pointer handlers the widgets call.
    void Hold(Ref<Button> which, bool down);
    void WheelDown();
    void WheelDrag(float dx);
    void WheelUp();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();
    void Release();
    int mode_ = TouchScreen;
    bool left_ = false, right_ = false, gas_ = false, brake_ = false, handbrake_ = false;
    bool wheelHeld_ = false;
};
