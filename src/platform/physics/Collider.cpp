/*
 * Ties a collider's life to its scene's PhysicsWorld. Enabling and reserving reach the world
 * through PhysicsWorld::Of, while disabling and shape changes look it up with GetSystem and do
 * nothing when the scene has none.
 */
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::Collider() = default;

Collider::Collider(const Collider& o) : Component(o) {
    *this = o;
}

Collider& Collider::operator=(const Collider& o) {
    Component::operator=(o);
    ColliderSettings::operator=(o);
    return *this;
}

Collider::~Collider() = default;

void Collider::OnEnable() {
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).Add(*this);
}

void Collider::Reserve() {
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).Reserve(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = gameObject()->scene()->GetSystem<PhysicsWorld>()) w->Remove(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = gameObject()->scene()->GetSystem<PhysicsWorld>()) w->Rebuild(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // The search starts on the collider's own object, so a body there wins over one on a parent,
    // and a disabled body is passed over for an enabled one higher up.
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled())
                return Ref<Rigidbody>(rb);
    return {};
}
