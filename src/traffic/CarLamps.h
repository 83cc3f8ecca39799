#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIVehicle;
class VehicleControl;

// The lamps of a traffic car, worked as a driver works them: the indicator
// of the side it turns to, blinking, from kIndicateAhead seconds before the
// turn until the turn is done; the brake lamps whenever it brakes; the
// reversing lamps while it backs up; head and tail lamps after dark and in a
// storm (WorldLook::Headlamps). A police car's light bar is its own.
class CarLamps : public Behaviour {
    COMPONENT(CarLamps)
public:
    Ref<GameObject> headlamps, brakeLamps, reverseLamps, indicatorLeft, indicatorRight;

    static constexpr float kBlinkPeriod = 0.8f; // seconds of one on and off

    // What the lamps show for a driver's state: braking, the drive's signed
    // speed and throttle, the side it indicates (-1 left, 1 right, 0 none),
    // whether it is dark, and the clock for the blink.
    struct Shown {
        bool head = false, brake = false, reverse = false, left = false, right = false;
        bool operator==(const Shown&) const = default;
    };
    static Shown Rule(bool braking, float speed, float throttle, int indicating, bool dark,
                      float clock);

    int ExecutionOrder() const override { return 20; } // after the driver and MotorwayCar

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Show(const Shown& s);
    Ref<AIVehicle> driver_;
    Ref<VehicleControl> drive_;
    Shown shown_;
    bool fresh_ = true; // nothing shown yet since it was enabled
};
