#pragma once

// Steering keys are on or off, but a bus's wheel is fed in: held, a key's
// lock grows from a third to full over a second, so a tap corrects and a hold
// turns; let go, it is gone at once (the wheels then come back at the
// vehicle's steering speed). One per player vehicle, stepped each fixed step.
class KeyboardSteering {
public:
    static constexpr float FirstLock = 0.35f; // the share of the lock a press gives at once
    static constexpr float FullAfter = 1.f;   // seconds held to full lock

    // `keys` is -1 (left), 0 or 1 (right); returns the steering it asks for.
    float Step(float keys, float dt);

private:
    float side_ = 0.f;
    float heldFor_ = 0.f;
};

// What the player asks of the vehicle this step, from every source at once:
// the keyboard (arrows or WASD, Space for the handbrake), gamepad axes
// ("Steer", "Throttle", "Brake" fed by the front end) and the on-screen
// controls. The strongest source wins on each axis.
struct DriverInput {
    float steer = 0.f;    // -1 left .. 1 right
    float throttle = 0.f; // 0..1
    float brake = 0.f;    // 0..1
    bool handbrake = false;

    // With `keys`, the steering keys are fed in through it over `dt`;
    // without, they give full lock at once (what a display of the pedals needs).
    static DriverInput Read(KeyboardSteering* keys = nullptr, float dt = 0.f);
};
