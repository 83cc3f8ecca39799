/*
 * Merges keyboard, axes and on-screen controls into one set of driving commands. Each source is
 * read afresh; only the steering ramp keeps state between calls.
 */
#include "platform/vehicle/DriverInput.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/vehicle/MobileControls.h"
#include <cmath>

namespace {
float Key(const char* a, const char* b) {
    return Input::GetKey(a) || Input::GetKey(b) ? 1.f : 0.f;
}
// Compares by size but keeps the sign; on a tie the earlier value stays, so -0.5 before 0.5 gives
// -0.5.
float Strongest(std::initializer_list<float> values) {
    float best = 0.f;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}
} // namespace

float KeyboardSteering::Step(float keys, float dt) {
    // Switching straight from left to right restarts the ramp too.
    if (keys == 0.f || keys != side_) heldFor_ = 0.f;
    side_ = keys;
    if (keys == 0.f) return 0.f;
    heldFor_ += dt;
    // Half a second of holding gives 0.35 + 0.65 * 0.5 = 0.675.
    return keys * Mathf::Lerp(FirstLock, 1.f, heldFor_ / FullAfter);
}

DriverInput DriverInput::Read(KeyboardSteering* keys, float dt) {
    DriverInput in;
    float keySteer = Key("Right", "D") - Key("Left", "A");
    // Runs with 0 as well, which is what ends a hold. Left and right together also make 0.
    if (keys) keySteer = keys->Step(keySteer, dt);
    in.steer = Strongest({keySteer, Input::GetAxis("Steer")});
    in.throttle = Strongest({Key("Up", "W"), Input::GetAxis("Throttle")});
    in.brake = Strongest({Key("Down", "S"), Input::GetAxis("Brake")});
    in.handbrake = Input::GetKey("Space");
    if (MobileControls* m = MobileControls::instance.get(); m && m->isActiveAndEnabled()) {
        in.steer = Strongest({in.steer, m->steer});
        in.throttle = Strongest({in.throttle, m->throttle});
        in.brake = Strongest({in.brake, m->brake});
        in.handbrake = in.handbrake || m->handbrake;
    }
    in.steer = Mathf::Clamp(in.steer, -1.f, 1.f);
    in.throttle = Mathf::Clamp01(in.throttle);
    in.brake = Mathf::Clamp01(in.brake);
    return in;
}
