#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Event.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/IndicatorState.h"
#include <vector>

// The drivetrain of a bus on a raycast vehicle: engine with a torque curve,
// automatic gearbox, brakes, handbrake, speed-dependent steering lock, lights
// and indicators, and the engine sound's pitch. Defaults suit a 12 m, 12 t
// city bus; BusSetup scales them for 10 to 14 m and 10 to 15 t.
//
// Inputs: a player-controlled vehicle reads DriverInput (keyboard, gamepad,
// on-screen controls) every fixed step; otherwise code writes steerInput,
// throttleInput, brakeInput and handbrakeInput. Braking at a standstill
// engages reverse, and then the brake pedal drives backwards; a negative
// throttle works as the brake pedal.
class VehicleController : public Behaviour {
    COMPONENT(VehicleController)
public:
    // The vehicle the player drives (the last enabled player-controlled one).
    static Ref<VehicleController> activePlayerVehicle;

    struct Wheel {
        Vector3 position{0, 0, 0}; // wheel centre at rest, in the vehicle's space
        float radius = 0.5f;
        bool steer = false;
        bool drive = false;
        bool handbrake = false;
        Ref<GameObject> model; // moved to the wheel's pose every frame
    };
    std::vector<Wheel> wheels;
    float suspensionTravel = 0.3f;    // metres
    float suspensionStiffness = 22.f; // per unit of mass (1/s^2)
    float tyreGrip = 1.6f;

    // Engine and gearbox.
    float maxEngineTorque = 1100.f; // N m at the peak of the curve
    float idleRpm = 650.f;
    float peakTorqueRpm = 1300.f;
    float maxRpm = 2400.f;
    std::vector<float> gearRatios{3.4f, 2.1f, 1.45f, 1.0f, 0.76f};
    float reverseRatio = 3.6f;
    float finalDrive = 5.2f;
    float drivetrainEfficiency = 0.88f;
    float shiftUpRpm = 1900.f;
    float shiftDownRpm = 950.f;
    float shiftTime = 0.35f;      // no drive while shifting
    float maxSpeed = 90.f;        // km/h, forwards
    float maxReverseSpeed = 18.f; // km/h

    // Brakes and resistances (newtons for the whole vehicle).
    float brakeForce = 90000.f;
    float handbrakeForce = 120000.f;
    float rollingResistance = 1500.f;
    float engineBraking = 3000.f;
    float airDrag = 3.5f; // N per (m/s)^2

    // Steering: the lock narrows from lowSpeedSteerAngle at rest to
    // highSpeedSteerAngle at highSpeedSteerSpeed (km/h) and above.
    float lowSpeedSteerAngle = 38.f;
    float highSpeedSteerAngle = 9.f;
    float highSpeedSteerSpeed = 80.f;
    float steerSpeed = 2.2f; // input units per second the wheels follow the input

    // Inputs, -1..1 and 0..1.
    bool playerControlled = true;
    float steerInput = 0.f;
    float throttleInput = 0.f;
    float brakeInput = 0.f;
    bool handbrakeInput = false;

    // State the game reads.
    bool engineRunning = false;
    float speed = 0.f;        // km/h, either direction
    float forwardSpeed = 0.f; // km/h, negative backwards
    float engineRpm = 0.f;
    int currentGear = 1;    // -1 reverse, 1.. forward gears
    float steerAngle = 0.f; // degrees at the steered wheels now
    IndicatorState indicatorState = IndicatorState::Off;
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    Event<int> onGearChanged; // the new gear

    // Sound and lights (all optional).
    Ref<AudioSource> engineSound;
    float minEnginePitch = 0.6f;
    float maxEnginePitch = 1.7f;
    Ref<GameObject> lowBeamLights, highBeamLights, brakeLights, reverseLights;
    Ref<GameObject> leftIndicatorLights, rightIndicatorLights;
    float indicatorPeriod = 0.7f; // seconds per on-off cycle

    void StartEngine();
    void KillEngine();
    // Stops the vehicle dead: velocity, turning and the speed value go to 0.
    void ResetSpeed();

    Ref<Rigidbody> rigidbody() const { return body_; }
    const RaycastVehicle& raycastVehicle() const { return vehicle_; }
    // Steering lock at the current speed, degrees.
    float SteerLock() const;
    // Engine torque curve, N m at the given revs with full throttle.
    float EngineTorque(float rpm) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void BuildWheels();
    void UpdateGearbox(float dt);
    void ApplyForces(float dt);
    void ShiftTo(int gear);
    float WheelRpm() const;
    float GasPedal() const;
    float BrakePedal() const;
    void UpdateLights();

    Ref<Rigidbody> body_;
    RaycastVehicle vehicle_;
    bool wheelsBuilt_ = false;
    float steer_ = 0.f;      // smoothed input
    KeyboardSteering keySteering_; // the steering keys fed in
    float shiftTimer_ = 0.f; // time left in a shift
    float sinceShift_ = 10.f;
    float blinkTimer_ = 0.f;
};
