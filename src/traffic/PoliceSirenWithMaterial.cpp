/*
 * Fades the alpha of two groups of per-renderer material copies by the game clock, or takes both
 * dark when sirenMode is Off. The copies are made or refilled in Start and then reached through
 * the public lists.
 */
#include "traffic/PoliceSirenWithMaterial.h"
#include "platform/core/Time.h"
#include "traffic/PoliceStrobe.h"

void PoliceSirenWithMaterial::SetSiren(bool state) {
    sirenMode = state ? SirenMode::On : SirenMode::Off;
}

void PoliceSirenWithMaterial::Reserve() {
    PoliceStrobe::ReserveMaterials(redLights, ownedRed_.value);
    PoliceStrobe::ReserveMaterials(blueLights, ownedBlue_.value);
    redMaterials.reserve(ownedRed_.value.size());
    blueMaterials.reserve(ownedBlue_.value.size());
}

void PoliceSirenWithMaterial::Start() {
    PoliceStrobe::OwnMaterials(redLights, ownedRed_.value);
    PoliceStrobe::OwnMaterials(blueLights, ownedBlue_.value);
    // Copies pointers, not materials, so fading through the public list changes what the renderers
    // draw.
    redMaterials = ownedRed_.value;
    blueMaterials = ownedBlue_.value;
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
    Strobe(blueMaterials, lit, dt);
}
