/*
 * Rebuilds the global look from the list of enabled instances on each enable and disable, so no
 * instance has to undo its own effect.
 */
#include "effects/WorldLook.h"
#include "effects/LampsAtNight.h"
#include "platform/render/Renderer.h"
#include <algorithm>

void WorldLook::OnEnable() {
    active_.push_back(this);
    Apply();
}

void WorldLook::OnDisable() {
    // Removal comes before Apply, so the departing look no longer counts.
    active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end());
    Apply();
}

void WorldLook::Apply() {
    // These starting values are the result when the list is empty.
    float wet = 0.f, snow = 0.f, shadow = 1.f;
    bool dark = false, lamps = false;
    for (const WorldLook* w : active_) {
        wet = std::max(wet, w->wetness);
        snow = std::max(snow, w->snowCover);
        shadow = std::min(shadow, w->shadowStrength);
        dark = dark || w->night;
        lamps = lamps || w->night || w->headlamps;
    }
    headlamps_ = lamps;
    RenderSettings::wetness = wet;
    RenderSettings::snowCover = snow;
    RenderSettings::shadowStrength = shadow;
    if (dark != LampsAtNight::Night()) LampsAtNight::SetNight(dark);
}
