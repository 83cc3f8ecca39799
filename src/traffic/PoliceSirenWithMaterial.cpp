/*
 * Start replaces the lights' materials with private copies, and LateUpdate drives the alpha of
 * those copies: off fades both groups toward zero, on strobes them by the game clock.
 */
#include "traffic/PoliceSirenWithMaterial.h"
#include "platform/core/Time.h"
#include "traffic/PoliceStrobe.h"

void PoliceSirenWithMaterial::SetSiren(bool state) {
    sirenMode = state ? SirenMode::On : SirenMode::Off;
}

void PoliceSirenWithMaterial::Start() {
    redMaterials = PoliceStrobe::OwnMaterials(redLights);
    blueMaterials = PoliceStrobe::OwnMaterials(blueLights);
}

void PoliceSirenWithMaterial::LateUpdate() {
    using namespace PoliceStrobe;
    const float dt = Time::deltaTime;
    if (sirenMode == SirenMode::Off) {
        FadeAll(redMaterials, 0.f, 50.f, dt);
        FadeAll(blueMaterials, 0.f, 50.f, dt);
        return;
    }
    const bool lit = SlotLit(Time::time);
    Strobe(redMaterials, EvenSecond(Time::time) && lit, dt);
    // With Time::time between 3 and 4, red gets false throughout while blue still flashes in lit
    // slots.
    Strobe(blueMaterials, lit, dt);
}
