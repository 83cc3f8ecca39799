/*
 * Start gives the lights their own materials; LateUpdate then fades their alpha by the shared
 * strobe clock, or quickly toward zero when the siren is off.
 */
#include "traffic/PoliceSiren.h"
#include "platform/core/Time.h"
#include "traffic/PoliceStrobe.h"

void PoliceSiren::SetSiren(bool state) {
    sirenMode = state ? SirenMode::On : SirenMode::Off;
}

void PoliceSiren::Start() {
    red_ = PoliceStrobe::OwnMaterials(redLights);
    blue_ = PoliceStrobe::OwnMaterials(blueLights);
}

void PoliceSiren::LateUpdate() {
    using namespace PoliceStrobe;
    const float dt = Time::deltaTime;
    if (sirenMode == SirenMode::Off) {
        FadeAll(red_, 0.f, 50.f, dt);
        FadeAll(blue_, 0.f, 50.f, dt);
        return;
    }
    const bool lit = SlotLit(Time::time);
    if (EvenSecond(Time::time) && lit) {
        Strobe(red_, true, dt); // blue keeps what it has
        return;
    }
    // In an even second's dark slots both groups fade; in odd seconds blue alone follows lit.
    Strobe(red_, false, dt);
    Strobe(blue_, lit, dt);
}
