/*
 * Keeps a flashing coroutine in step with IsON. The Turn methods act at once, while Update picks
 * up code that writes IsON directly; both use flashRoutine_ as the record that a routine was
 * started.
 */
#include "traffic/PoliceSirenScript.h"

namespace {
template <class T> void SwitchAll(const std::vector<Ref<T>>& group, bool on) {
    for (const Ref<T>& c : group)
        if (c) c->SetEnabled(on);
}
} // namespace

void PoliceSirenScript::Start() {
    Instance = self<PoliceSirenScript>();
    if (IsON) StartFlash();
}

void PoliceSirenScript::Update() {
    if (IsON && !flashRoutine_)
        StartFlash();
    else if (!IsON && flashRoutine_)
        StopFlash();
}

void PoliceSirenScript::TurnSirenOn() {
    IsON = true;
    if (!flashRoutine_) StartFlash();
}

void PoliceSirenScript::TurnSirenOff() {
    IsON = false;
    StopFlash();
}

void PoliceSirenScript::ToggleSiren(bool state) {
    if (state)
        TurnSirenOn();
    else
        TurnSirenOff();
}

void PoliceSirenScript::StartFlash() {
    flashRoutine_ = StartCoroutine(Flash());
}

void PoliceSirenScript::StopFlash() {
    // Clearing the handle lets a later switch-on start afresh. Both groups are darkened because
    // the routine may be stopped while one is lit.
    if (flashRoutine_) StopCoroutine(flashRoutine_);
    flashRoutine_ = {};
    SetBlue(false);
    SetRed(false);
}

Routine PoliceSirenScript::Flash() {
    // isFlashing is tested once per blue and red pair, so clearing it still lets the current pair
    // finish.
    while (isFlashing) {
        SetBlue(true);
        SetRed(false);
        co_await WaitForSeconds{flashDuration};
        SetBlue(false);
        SetRed(true);
        co_await WaitForSeconds{flashDuration};
    }
}

void PoliceSirenScript::SetBlue(bool on) {
    SwitchAll(blueLights, on);
    SwitchAll(blueFlares, on);
}

void PoliceSirenScript::SetRed(bool on) {
    SwitchAll(redLights, on);
    SwitchAll(redFlares, on);
}
