/*
 * Keeps one night flag for all instances and a list of the enabled ones. SetNight pushes the flag
 * to that list, and OnEnable applies it to newcomers.
 */
#include "effects/LampsAtNight.h"
#include "platform/core/GameObject.h"
#include <algorithm>

void LampsAtNight::SetNight(bool on) {
    night_ = on;
    // Loops over a copy because SetActive in Apply can enable or disable other instances, which
    // changes live_ during the loop.
    for (LampsAtNight* l : std::vector<LampsAtNight*>(live_)) l->Apply();
}

void LampsAtNight::OnEnable() {
    live_.push_back(this);
    Apply();
}

void LampsAtNight::OnDisable() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void LampsAtNight::Apply() const {
    if (lamps && lamps->activeSelf() != night_) lamps->SetActive(night_);
    for (const MaterialPtr& m : glowing)
        if (m) m->emission = night_ ? glow : Color::Black();
}
