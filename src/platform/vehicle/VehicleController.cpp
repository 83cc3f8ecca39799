/*
 * Simulates the drivetrain in fixed steps and shows the result once per frame. FixedUpdate
 * measures the body's speed, takes the inputs, moves the steering, then runs UpdateGearbox and
 * ApplyForces in that order, because the forces need the gear and revs just worked out. The wheels
 * are handed to the raycast vehicle once, in the first step that has a body. Update only reads
 * this state, to set the sound's pitch, the wheel models and the lights.
 */
#include "platform/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/SurfaceGrip.h"
#include <algorithm>

Ref<VehicleController> VehicleController::activePlayerVehicle;

namespace {
constexpr float kMsToKmh = 3.6f;
constexpr float kTwoPi = 2.f * Mathf::PI;
} // namespace

void VehicleController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) Log::Error("VehicleController on '" + name() + "' needs a Rigidbody");
    vehicle_.SetBody(body_);
}

void VehicleController::OnEnable() {
    if (playerControlled) activePlayerVehicle = self<VehicleController>();
}

void VehicleController::OnDisable() {
    // Clears the reference only if it still points here, so disabling one vehicle does not drop
    // another that has since become active.
    if (activePlayerVehicle.get() == this) activePlayerVehicle = nullptr;
}

void VehicleController::StartEngine() {
    engineRunning = true;
    // The revs jump straight to idle, but an engine still spinning faster keeps its revs.
    engineRpm = std::max(engineRpm, idleRpm);
    if (engineSound) {
        engineSound->loop = true;
        if (!engineSound->isPlaying()) engineSound->Play();
    }
}

void VehicleController::KillEngine() {
    engineRunning = false;
    if (engineSound) engineSound->Stop();
}

void VehicleController::ResetSpeed() {
    if (body_) {
        body_->SetVelocity(Vector3(0));
        body_->SetAngularVelocity(Vector3(0));
    }
    // Set here too, so readers do not see the old speed until the next fixed step.
    speed = 0.f;
    forwardSpeed = 0.f;
}

float VehicleController::SteerLock() const {
    // At 40 km/h with the defaults t is 0.5 and the lock 23.5 degrees. A limit speed of 0 would
    // divide by zero, so it selects the high-speed angle outright.
    float t = highSpeedSteerSpeed > 0.f ? speed / highSpeedSteerSpeed : 1.f;
    return Mathf::Lerp(lowSpeedSteerAngle, highSpeedSteerAngle, t);
}

// Flat from the peak to 3/4 of the range, falling to 70 % at the limit and
// from 60 % at idle.
float VehicleController::EngineTorque(float rpm) const {
    if (rpm >= maxRpm) return 0.f;
    // Halfway from the peak to the limit: 1850 rpm by default. The curve then gives 660 N m at
    // idle, 1100 from 1300 to 1850 rpm, nearly 770 just below 2400, and 0 from there on.
    float plateauEnd = peakTorqueRpm + (maxRpm - peakTorqueRpm) * 0.5f;
    float f;
    if (rpm < peakTorqueRpm)
        f = Mathf::Lerp(0.6f, 1.f, Mathf::InverseLerp(idleRpm, peakTorqueRpm, rpm));
    else if (rpm < plateauEnd)
        f = 1.f;
    else
        f = Mathf::Lerp(1.f, 0.7f, Mathf::InverseLerp(plateauEnd, maxRpm, rpm));
    return maxEngineTorque * f;
}

// Suspension tops sit above the wheel centres by the rest length less the
// expected sag, so the wheels rest where they were placed.
void VehicleController::BuildWheels() {
    // Set even when the list is empty, so the wheels must be filled in before the first fixed
    // step; the list is not read again for set-up.
    wheelsBuilt_ = true;
    if (wheels.empty()) return;
    // The stiffness is per unit of mass, so the mass cancels out. Four wheels at 22 sag about 0.11
    // m; the rest length is then 0.41 m and the connection point sits 0.3 m above the wheel
    // centre.
    float sag = 9.81f / (float(wheels.size()) * suspensionStiffness);
    float rest = suspensionTravel + sag;
    for (const Wheel& w : wheels) {
        WheelSettings s;
        s.connection = w.position + Vector3(0, rest - sag, 0);
        s.radius = w.radius;
        s.suspensionRestLength = rest;
        s.maxSuspensionTravel = suspensionTravel;
        s.suspensionStiffness = suspensionStiffness;
        // Critical damping for one wheel's share of the mass: about 4.7 for four wheels at 22.
        // Compression gets 80 % of it, rebound all of it.
        float critical = 2.f * std::sqrt(suspensionStiffness / float(wheels.size()));
        s.dampingCompression = 0.8f * critical;
        s.dampingRelaxation = 1.0f * critical;
        s.frictionSlip = tyreGrip;
        s.rollInfluence = 0.05f;
        // Each wheel may carry up to four times the weight of the whole vehicle; 12000 kg stands
        // in when there is no body.
        s.maxSuspensionForce = (body_ ? body_->mass : 12000.f) * 9.81f * 4.f;
        s.front = w.steer;
        vehicle_.AddWheel(s);
    }
}

// Derived from the body's road speed, so wheelspin does not show in it. At 36 km/h a 0.5 m wheel
// turns at about 191 rpm. Reverse also gives a positive value, and without driven wheels the
// result is 0.
float VehicleController::WheelRpm() const {
    float sum = 0.f;
    int n = 0;
    for (const Wheel& w : wheels)
        if (w.drive) {
            sum += std::fabs(forwardSpeed / kMsToKmh) / (kTwoPi * w.radius) * 60.f;
            ++n;
        }
    return n ? sum / float(n) : 0.f;
}

void VehicleController::ShiftTo(int gear) {
    if (gear == currentGear) return;
    // The gear and both timers are updated before the event, so listeners already see the new
    // state.
    currentGear = gear;
    shiftTimer_ = shiftTime;
    sinceShift_ = 0.f;
    onGearChanged.Invoke(gear);
}

float VehicleController::GasPedal() const {
    return Mathf::Clamp01(throttleInput);
}
// Negative throttle (code-driven traffic) works as the brake pedal.
float VehicleController::BrakePedal() const {
    return std::max(Mathf::Clamp01(brakeInput), Mathf::Clamp01(-throttleInput));
}

void VehicleController::UpdateGearbox(float dt) {
    sinceShift_ += dt;
    shiftTimer_ = std::max(0.f, shiftTimer_ - dt);
    float gas = GasPedal(), stop = BrakePedal();
    // Direction changes only near a standstill.
    if (currentGear > 0 && stop > 0.1f && gas < 0.1f && forwardSpeed < 1.5f)
        ShiftTo(-1);
    else if (currentGear < 0 && gas > 0.1f && stop < 0.1f && forwardSpeed > -1.5f)
        ShiftTo(1);
    int top = int(gearRatios.size());
    // Keeps the gear a valid index into gearRatios, also if the list has been shortened; gear 0
    // becomes 1. ApplyForces indexes the list without a check of its own and relies on this. With
    // no ratios the gear is 1 and its ratio 1.
    currentGear = currentGear < 0 ? -1 : Mathf::Clamp(currentGear, 1, std::max(top, 1));
    float ratio = currentGear < 0 ? reverseRatio : top ? gearRatios[size_t(currentGear - 1)] : 1.f;
    float rpm = WheelRpm() * ratio * finalDrive;
    if (!engineRunning) {
        // A stopped engine runs down at 2000 rpm per second and does not shift automatically.
        engineRpm = Mathf::MoveTowards(engineRpm, 0.f, 2000.f * dt);
        return;
    }
    // A slipping clutch lets the engine rev above the wheels when pulling away.
    float pedal = currentGear < 0 ? stop : gas;
    // Half a pedal asks for 975 rpm by default, even with the wheels at rest.
    float launch = idleRpm + Mathf::Clamp01(pedal) * (peakTorqueRpm - idleRpm);
    engineRpm = Mathf::MoveTowards(engineRpm, std::max(rpm, launch), 4000.f * dt);
    // Shifts go by the revs the wheels dictate, not engineRpm, so launch revs cannot cause an
    // upshift. The 0.8 s wait prevents hunting, as does the spacing of the limits: shifting up
    // from first at 1900 rpm lands at about 1174 in second, above the 950 that would shift down
    // again.
    if (currentGear > 0 && shiftTimer_ <= 0.f && sinceShift_ > 0.8f) {
        if (rpm > shiftUpRpm && currentGear < top)
            ShiftTo(currentGear + 1);
        else if (rpm < shiftDownRpm && currentGear > 1)
            ShiftTo(currentGear - 1);
    }
}

void VehicleController::ApplyForces(float) {
    // In reverse the pedals swap roles: the brake pedal drives and the gas pedal brakes.
    bool reverse = currentGear < 0;
    float pedal = reverse ? BrakePedal() : GasPedal();
    float stopPedal = reverse ? GasPedal() : BrakePedal();
    int top = int(gearRatios.size());
    float ratio = reverse ? reverseRatio : top ? gearRatios[size_t(currentGear - 1)] : 1.f;

    int driven = 0, handbraked = 0;
    float radius = 0.f;
    for (const Wheel& w : wheels) {
        driven += w.drive;
        handbraked += w.handbrake;
        if (w.drive) radius += w.radius;
    }
    // Mean radius of the driven wheels; the fallback only avoids dividing by zero, as there is no
    // drive without them.
    radius = driven ? radius / float(driven) : 0.5f;

    // Stays 0 during a shift, with the handbrake on, or at the speed limit, which cuts the drive
    // but does not brake. Full pedal in first at 1300 rpm gives 1100 * 3.4 * 5.2 * 0.88 / 0.5,
    // about 34200 N.
    float drive = 0.f;
    float limit = reverse ? maxReverseSpeed : maxSpeed;
    if (engineRunning && driven && shiftTimer_ <= 0.f && !handbrakeInput && pedal > 0.f &&
        speed < limit)
        drive =
            pedal * EngineTorque(engineRpm) * ratio * finalDrive * drivetrainEfficiency / radius;
    if (reverse) drive = -drive;

    // Rolling resistance acts even with no pedal pressed. A full stop pedal gives 91500 N, or
    // 22875 N on each of four wheels.
    float brakeTotal = stopPedal * brakeForce + rollingResistance;
    if (engineRunning && pedal <= 0.f) brakeTotal += engineBraking;
    float perWheelBrake = wheels.empty() ? 0.f : brakeTotal / float(wheels.size());
    for (int i = 0; i < int(wheels.size()); ++i) {
        const Wheel& w = wheels[size_t(i)];
        vehicle_.SetEngineForce(i, w.drive ? drive / float(driven) : 0.f);
        float b = perWheelBrake;
        // Split among the handbrake wheels only; handbraked counts this wheel too, so it is at
        // least 1 here.
        if (handbrakeInput && w.handbrake) b += handbrakeForce / float(handbraked);
        vehicle_.SetBrake(i, b);
        vehicle_.SetSteering(i, w.steer ? steerAngle : 0.f);
        // The ground under the wheel at the last step sets its grip.
        WheelState ws = vehicle_.GetWheel(i);
        vehicle_.SetFrictionSlip(i,
                                 tyreGrip * (ws.grounded ? SurfaceGrip::At(ws.contactPoint) : 1.f));
    }
    Vector3 v = body_->velocity();
    // Grows with the square of the speed and acts against the whole velocity: about 2190 N at 25
    // m/s.
    if (airDrag > 0.f) body_->AddForce(-v * glm::length(v) * airDrag);
}

void VehicleController::FixedUpdate() {
    // Fields may change after the enable step (code-driven traffic, demo driver).
    if (playerControlled && !activePlayerVehicle) activePlayerVehicle = self<VehicleController>();
    if (!playerControlled && activePlayerVehicle.get() == this) activePlayerVehicle = nullptr;
    if (!body_) return;
    if (!wheelsBuilt_) BuildWheels();
    float dt = Time::fixedDeltaTime;
    Vector3 v = body_->velocity();
    speed = glm::length(v) * kMsToKmh;
    forwardSpeed = glm::dot(v, transform().forward()) * kMsToKmh;
    if (playerControlled) {
        DriverInput in = DriverInput::Read(&keySteering_, dt);
        steerInput = in.steer;
        throttleInput = in.throttle;
        brakeInput = in.brake;
        handbrakeInput = in.handbrake;
    }
    // Limits how fast the steering follows: from centre to full lock takes about 0.45 s at 2.2 per
    // second.
    steer_ = Mathf::MoveTowards(steer_, Mathf::Clamp(steerInput, -1.f, 1.f), steerSpeed * dt);
    steerAngle = steer_ * SteerLock();
    if (!vehicle_.Ensure()) return;
    UpdateGearbox(dt);
    ApplyForces(dt);
}

void VehicleController::Update() {
    if (engineSound) {
        float t = Mathf::InverseLerp(idleRpm, maxRpm, engineRpm);
        engineSound->pitch = Mathf::Lerp(minEnginePitch, maxEnginePitch, t);
    }
    // Also bounded by the wheels the raycast vehicle has, since a frame may come before the first
    // fixed step builds them.
    for (int i = 0; i < int(wheels.size()) && i < vehicle_.wheelCount(); ++i)
        if (GameObject* m = wheels[size_t(i)].model.get()) {
            WheelState s = vehicle_.GetWheel(i);
            m->transform().SetPosition(s.position);
            m->transform().SetRotation(s.rotation);
        }
    UpdateLights();
}

void VehicleController::UpdateLights() {
    auto show = [](const Ref<GameObject>& g, bool on) {
        // Calls SetActive only on a change, as this runs every frame.
        if (g && g->activeSelf() != on) g->SetActive(on);
    };
    blinkTimer_ += Time::deltaTime;
    if (indicatorPeriod > 0.f) blinkTimer_ = std::fmod(blinkTimer_, indicatorPeriod);
    // Lit for the first half of each period, 0.35 s of 0.7. Both sides share the timer, so they
    // blink together; a period of 0 keeps them dark.
    bool blinkOn = blinkTimer_ < indicatorPeriod * 0.5f;
    bool left = indicatorState == IndicatorState::Left || indicatorState == IndicatorState::All;
    bool right = indicatorState == IndicatorState::Right || indicatorState == IndicatorState::All;
    show(leftIndicatorLights, left && blinkOn);
    show(rightIndicatorLights, right && blinkOn);
    show(lowBeamLights, lowBeamHeadLightsOn);
    show(highBeamLights, highBeamHeadLightsOn);
    show(brakeLights, (currentGear < 0 ? GasPedal() : BrakePedal()) > 0.05f || handbrakeInput);
    show(reverseLights, currentGear < 0);
}
