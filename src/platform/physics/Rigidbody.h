#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

struct PhysicsEntry;

enum class RigidbodyInterpolation { None, Interpolate };

// Axes a body may not move or turn along (bit set).
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
};

// What a body is configured with. Copies (fresh and recycled) take it whole,
// so a new setting goes here to travel with them.
struct RigidbodySettings {
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    int constraints = FreezeNone;
    // In the object's space. Unset: the object's origin.
    bool useCustomCenterOfMass = false;
    Vector3 centerOfMass{0, 0, 0};
    // Below this kinetic energy per unit mass for a while, the body sleeps.
    float sleepThreshold = 0.005f;
    bool operator==(const RigidbodySettings&) const = default;
};

// A simulated body made of the colliders on its object and below it.
// Configured fields take effect at the next fixed step. Dynamic bodies write
// their object's transform after each step (and follow it when code moves the
// object); kinematic bodies follow the transform and ignore forces.
//
// With interpolation on, the transform shows the pose between the last two
// steps that matches the frame's time (smooth at any frame rate, one step
// behind); the simulation is the same either way.
//
// Drag uses the game's own formula, once per fixed step of dt seconds, before
// the integration: velocity *= 1 / (1 + dt * drag), and the same with
// angularDrag for the angular velocity. So drag 10 at dt 0.02 keeps 1/1.2 of
// the speed each step (a 50 km/h bus is under 1 km/h after half a second).
class Rigidbody : public Component, public RigidbodySettings {
    COMPONENT(Rigidbody)
public:
    bool Ticks() const override { return false; }
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    // Copies the settings; the registration with the world is its own.
    Rigidbody& operator=(const Rigidbody& o);
    ~Rigidbody() override;

    const RigidbodySettings& settings() const { return *this; }

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const; // radians per second, world axes
    void SetAngularVelocity(Vector3 w);
    // Velocity of the body at a world point (linear plus turning).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    Vector3 position() const;
    Quaternion rotation() const;

    enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };
    void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localF, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);
    // Kinematic: moves there in the next step. Dynamic: teleports there now.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // A dynamic body put to sleep stops until something touches or pushes
    // it; put to sleep before it is in the world (in the step that made it),
    // it starts asleep (a prop resting on the ground). A kinematic one asleep costs the world a
    // look at its own pose per step: the triggers riding on it are left where they are until it
    // moves or WakeUp.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reserve() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;
    PhysicsEntry* entry_ = nullptr;
    bool sleepOnAdd_ = false;             // Sleep() came before the world built it
    std::unique_ptr<PhysicsEntry> spare_; // kept while disabled, as a collider's
};
