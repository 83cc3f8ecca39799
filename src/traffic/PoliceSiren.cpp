/*
 * Start moves the renderers onto material copies of their own; LateUpdate then picks from the game
 * clock and sirenMode which group's alpha rises or falls.
 */
#include "traffic/PoliceSiren.h"
#include "platform/core/Time.h"
#include "traffic/PoliceStrobe.h"

void PoliceSiren::SetSiren(bool state) {
    sirenMode = state ? SirenMode::On : SirenMode::Off;
}

void PoliceSiren::Reserve() {
    PoliceStrobe::ReserveMaterials(redLights, red_.value);
    PoliceStrobe::ReserveMaterials(blueLights, blue_.value);
}

void PoliceSiren::Start() {
    PoliceStrobe::OwnMaterials(redLights, red_.value);
    PoliceStrobe::OwnMaterials(blueLights, blue_.value);
}

void PoliceSiren::LateUpdate() {
    using namespace PoliceStrobe;
    const float dt = Time::deltaTime;
    // At rate 50 a frame of 0.02 s or longer reaches zero in one step; shorter ones only approach
    // it, so the fade keeps running while off.
    if (sirenMode == SirenMode::Off) {
        FadeAll(red_.value, 0.f, 50.f, dt);
        FadeAll(blue_.value, 0.f, 50.f, dt);
        return;
    }
    const bool lit = SlotLit(Time::time);
    if (EvenSecond(Time::time) && lit) {
        Strobe(red_.value, true, dt); // blue keeps what it has
        return;
    }
    Strobe(red_.value, false, dt);
    Strobe(blue_.value, lit, dt);
}
