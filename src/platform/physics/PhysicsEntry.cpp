#include "platform/physics/PhysicsEntry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include <btBulletDynamicsCommon.h>

PhysicsEntry::~PhysicsEntry() = default;

btRigidBody* PhysicsEntry::body() const {
    return type == Type::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
}

// Triggers report solid colliders only, a trigger without a body ignores
// static colliders, and a body's own volumes ignore it. Solid pairs matter
// when one side is simulated (contacts push it) or both are bodies
// (kinematic bodies hear about each other); static colliders never meet.
bool PhysicsEntry::PairMatters(const PhysicsEntry& a, const PhysicsEntry& b) {
    const bool ta = a.type == Type::Trigger, tb = b.type == Type::Trigger;
    if (ta && tb) return false;
    if (ta || tb) {
        const PhysicsEntry& trigger = ta ? a : b;
        const PhysicsEntry& other = ta ? b : a;
        if (other.type == Type::Static) return trigger.rigidbody != nullptr;
        return other.rigidbody != trigger.rigidbody;
    }
    if (a.type != Type::Body || b.type != Type::Body)
        return (a.type == Type::Body && !a.kinematic) || (b.type == Type::Body && !b.kinematic);
    return true;
}

bool PhysicsEntry::OnLayers(LayerMask mask) const {
    if (type == Type::Trigger && !Physics::queriesHitTriggers) return false;
    return (mask.value & colliderLayers) != 0;
}

void PhysicsEntry::CountColliderLayers() {
    colliderLayers = 0;
    collidersOnOwner = true;
    for (Collider* c : colliders) {
        colliderLayers |= LayerMask::Layer(c->gameObject()->layer).value;
        collidersOnOwner = collidersOnOwner && c->gameObject() == layerOwner;
    }
}

void PhysicsEntry::NoteColliderLayers() {
    if (!collidersOnOwner) return CountColliderLayers();
    colliderLayers = colliders.empty() ? 0 : LayerMask::Layer(layerOwner->layer).value;
}
