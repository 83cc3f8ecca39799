#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

class Rigidbody;
struct PhysicsEntry;

// What a collider is configured with. Copies (fresh and recycled) take it
// whole, so a new setting goes here to travel with them.
struct ColliderSettings {
    bool isTrigger = false;
    Vector3 center{0, 0, 0}; // shape offset in the object's space
    float friction = 0.6f;
    float bounciness = 0.f;
    bool operator==(const ColliderSettings&) const = default;
};

// Base of every collision shape. A collider belongs to the nearest enabled
// Rigidbody on its object or above it; without one it is static. Triggers
// collide with nothing and report overlaps with solid colliders instead.
// Trigger events need a Rigidbody (kinematic counts) on at least one side;
// collision events need a simulated (not kinematic) body on one side or
// bodies on both. Events go to the active, enabled components of both
// colliders' objects (and of their bodies' objects).
// A body's colliders collide by the body object's layer; ray probes and
// overlaps test each collider's own layer. Shapes are built when the collider
// is enabled (fields set right after AddComponent count); after that, size
// changes need ShapeChanged(), and moving under another body needs a
// disable and enable.
class Collider : public Component, public ColliderSettings {
public:
    bool Ticks() const override { return false; }
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };

    Collider();
    Collider(const Collider& o);
    // Copies the settings; the registration with the world is its own.
    Collider& operator=(const Collider& o);
    ~Collider() override;

    const ColliderSettings& settings() const { return *this; }

    virtual Kind kind() const = 0;
    // The body this collider moves with; null when static.
    Ref<Rigidbody> attachedRigidbody() const;
    // Call after changing the shape's size fields: the shape is rebuilt.
    void ShapeChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Reserve() override;

private:
    friend class PhysicsWorld;
    PhysicsEntry* entry_ = nullptr; // set while registered with the scene's world
    // Its last record of its own, kept while disabled so enabling it again
    // (a recycled copy) reuses the parts instead of allocating.
    std::unique_ptr<PhysicsEntry> spare_;
};
