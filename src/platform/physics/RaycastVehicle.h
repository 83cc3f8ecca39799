#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include <memory>
#include <vector>

class Rigidbody;

// One wheel of a raycast vehicle. Suspension values are per unit of body
// mass (the library scales them by the mass), so one tuning fits light and
// heavy vehicles alike.
struct WheelSettings {
    Vector3 connection{0, 0, 0}; // top of the suspension, in the body object's space
    float radius = 0.5f;
    float suspensionRestLength = 0.3f;
    float maxSuspensionTravel = 0.25f; // metres
    float suspensionStiffness = 30.f;  // 1/s^2
    float dampingCompression = 4.f;    // 1/s
    float dampingRelaxation = 5.f;     // 1/s
    float frictionSlip = 1.4f;         // tyre grip: sideways impulse per unit of load
    float rollInfluence = 0.1f;        // 0: side forces at the ground; 1: at the centre of mass
    float maxSuspensionForce = 1e6f;   // newtons
    bool front = false;
    bool operator==(const WheelSettings&) const = default;
};

// What the vehicle was last told for one wheel.
struct WheelInputs {
    float steering = 0.f; // degrees
    float engineForce = 0.f;
    float brake = 0.f;
    bool operator==(const WheelInputs&) const = default;
};

struct WheelState {
    Vector3 position{0, 0, 0}; // world centre of the wheel
    Quaternion rotation{1, 0, 0, 0};
    bool grounded = false;
    Vector3 contactPoint{0, 0, 0};
    float suspensionLength = 0.f;
    float spinDegrees = 0.f; // rolled angle about the axle
    float skid = 1.f;        // 1 full grip .. 0 sliding
};

// Wheels on a rigid body, simulated by one ray probe each: suspension, tyre
// friction, engine force, brakes and steering. Attaches to the body's
// simulation object and re-attaches after the body is re-enabled; while the
// body is kinematic the wheels do nothing.
class RaycastVehicle {
public:
    RaycastVehicle();
    RaycastVehicle(const RaycastVehicle& o);
    // Becomes a copy of `o` (wheels and inputs); detaches from its body first.
    RaycastVehicle& operator=(const RaycastVehicle& o);
    ~RaycastVehicle();

    void SetBody(Ref<Rigidbody> body);
    int AddWheel(const WheelSettings& w);
    int wheelCount() const;
    const WheelSettings& wheelSettings(int i) const;

    void SetSteering(int wheel, float degrees); // positive turns towards +X (right)
    void SetEngineForce(int wheel, float newtons);
    void SetBrake(int wheel, float newtons);
    // Tyre grip of one wheel from now on (WheelSettings::frictionSlip).
    void SetFrictionSlip(int wheel, float grip);
    WheelInputs inputs(int wheel) const;
    Ref<Rigidbody> body() const;

    // Attaches to the body if it is simulated now; false while it is not.
    bool Ensure();
    WheelState GetWheel(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
