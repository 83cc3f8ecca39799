/*
 * Passes velocities, forces and sleep requests to the library body that the physics world keeps
 * for this component, looking it up afresh in each call. While there is none, velocities read as
 * zero and forces and velocity changes are dropped. Reads accept kinematic bodies too, but forces
 * and velocities go through Dynamic, which filters those out. Poses take another route: they are
 * read from and written to the object's transform, which the world syncs.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include <btBulletDynamicsCommon.h>

namespace {
// The library body when forces and velocities apply to it.
btRigidBody* Dynamic(const Rigidbody& rb) {
    btRigidBody* b = PhysicsAccess::Body(rb);
    // The library's own flag decides, not the isKinematic field, so a change to that field counts
    // here only once the world has applied it.
    return b && !b->isStaticOrKinematicObject() ? b : nullptr;
}
} // namespace

Rigidbody::Rigidbody() = default;

// The entry and the spare stay null in the new body, which gets its own when it registers.
Rigidbody::Rigidbody(const Rigidbody& o) : Component(o) {
    *this = o;
}

Rigidbody& Rigidbody::operator=(const Rigidbody& o) {
    Component::operator=(o);
    RigidbodySettings::operator=(o);
    return *this;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    // An object outside a scene stays unregistered, so its body acts as one that is not simulated.
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).Add(*this);
}

void Rigidbody::Reserve() {
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).Reserve(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = gameObject()->scene()->GetSystem<PhysicsWorld>()) w->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = PhysicsAccess::Body(*this);
    return b ? Gl(b->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (btRigidBody* b = Dynamic(*this)) {
        b->setLinearVelocity(Bt(v));
        // Setting zero does not wake the body, so code that keeps stopping a sleeping one lets it
        // sleep.
        if (glm::length(v) > 0.f) b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = PhysicsAccess::Body(*this);
    return b ? Gl(b->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (btRigidBody* b = Dynamic(*this)) {
        b->setAngularVelocity(Bt(w));
        if (glm::length(w) > 0.f) b->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    btRigidBody* b = PhysicsAccess::Body(*this);
    if (!b) return Vector3(0);
    // The library wants the offset from the centre of mass in world axes. Moving at 10 along Z and
    // turning at 2 rad/s about Y, a point 1.5 m out on +X moves at 10 - 3 = 7 along Z.
    return Gl(b->getVelocityInLocalPoint(Bt(p) - b->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    btRigidBody* b = Dynamic(*this);
    if (!b) return;
    float m = mass;
    // The library knows only forces, summed up until the step, and impulses, which change the
    // velocity at once. The other two modes are multiplied by the mass to cancel its division: for
    // 1000 kg, an Acceleration of 3 is 3000 N, or 0.06 m/s over a 0.02 s step, while a
    // VelocityChange of 3 adds 3 m/s immediately.
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(Bt(f));
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(Bt(f * m));
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(Bt(f));
        break;
    case ForceMode::VelocityChange:
        b->applyCentralImpulse(Bt(f * m));
        break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
    AddForce(transform().rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    btRigidBody* b = Dynamic(*this);
    if (!b) return;
    // A push off the centre of mass also turns the body; with a zero offset this equals AddForce.
    btVector3 rel = Bt(p) - b->getCenterOfMassPosition();
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    btVector3 v = Bt(perMass ? f * mass : f);
    if (impulse)
        b->applyImpulse(v, rel);
    else
        b->applyForce(v, rel);
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    btRigidBody* b = Dynamic(*this);
    if (!b) return;
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        b->applyTorqueImpulse(Bt(t));
    else
        b->applyTorque(Bt(t));
    b->activate(true);
}

// The world notices the transform change before the next step: a kinematic
// body goes there, a dynamic one is teleported.
void Rigidbody::MovePosition(Vector3 p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
    transform().SetRotation(q);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = PhysicsAccess::Body(*this);
    // Dynamic bodies sleep in the library, while a resting kinematic one may still be active there
    // and is known by its entry. A body not yet built reads as awake, even after Sleep.
    return b && (!b->isActive() || (entry_ && entry_->resting));
}
void Rigidbody::WakeUp() {
    btRigidBody* b = PhysicsAccess::Body(*this);
    if (!b) return;
    // A resting kinematic body goes back to the state in which the library never deactivates it,
    // not to the plain active one that activate would give.
    if (entry_ && entry_->resting) {
        entry_->resting = false;
        // The world may have put it to sleep in the library as well.
        if (b->getActivationState() == ISLAND_SLEEPING)
            b->forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    b->activate(true);
}
void Rigidbody::Sleep() {
    if (!PhysicsAccess::Body(*this)) {
        // Nothing to stop yet, so the wish is noted for when the world builds the body; a
        // kinematic one does not note it.
        sleepOnAdd_ = !isKinematic;
    } else if (btRigidBody* b = Dynamic(*this)) {
        // Cleared first because a sleeping body keeps its velocity and would move off with it when
        // woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // The library ignores this for a body set never to deactivate, such as the chassis of an
        // attached RaycastVehicle: that one only loses its speed.
        b->setActivationState(ISLAND_SLEEPING);
    } else if (PhysicsAccess::Body(*this) && entry_ && entry_->kinematic) {
        // The world stops checking its pose; it sleeps in the library once it
        // stood still through a step (its pairs and contacts stay as they were).
        entry_->resting = true;
    }
}
