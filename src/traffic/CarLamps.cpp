/*
 * Reduces the driver's and the drive's state to five on/off values each frame through Rule, then
 * compares them with the set last shown. Lamp objects are switched only when the two differ or
 * after enabling.
 */
#include "traffic/CarLamps.h"
#include "effects/WorldLook.h"
#include "platform/core/Time.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"
#include <cmath>

namespace {
void Switch(const Ref<GameObject>& lamp, bool on) {
    if (GameObject* g = lamp.get(); g && g->activeSelf() != on) g->SetActive(on);
}
} // namespace

CarLamps::Shown CarLamps::Rule(bool braking, float speed, float throttle, int indicating, bool dark,
                               float clock) {
    Shown s;
    s.head = dark;
    s.brake = braking;
    // Backing up: rolling backwards, or throttle in reverse from a stand.
    s.reverse = speed < -0.05f || (throttle < 0.f && speed <= 0.f);
    // Lit for the first half of each period: with 0.8 s, a clock of 1.0 leaves 0.2, below 0.4, so
    // on; 1.3 leaves 0.5, so off.
    const bool blinkOn = std::fmod(clock, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    s.left = indicating < 0 && blinkOn;
    s.right = indicating > 0 && blinkOn;
    return s;
}

void CarLamps::Start() {
    driver_ = GetComponent<AIVehicle>();
    drive_ = GetComponent<VehicleControl>();
}

void CarLamps::OnEnable() {
    // Makes the next Update apply every lamp, even when the state equals shown_.
    fresh_ = true;
}

void CarLamps::Update() {
    const AIVehicle* driver = driver_.get();
    if (!driver) return;
    const VehicleControl* drive = drive_.get();
    const Shown s = Rule(driver->AIBrake, drive ? drive->speed : 0.f, driver->AIAccel,
                         driver->indicating, WorldLook::Headlamps(), float(Time::time));
    if (!fresh_ && s == shown_) return;
    Show(s);
}

void CarLamps::Show(const Shown& s) {
    Switch(headlamps, s.head);
    Switch(brakeLamps, s.brake);
    Switch(reverseLamps, s.reverse);
    Switch(indicatorLeft, s.left);
    Switch(indicatorRight, s.right);
    shown_ = s;
    fresh_ = false;
}
