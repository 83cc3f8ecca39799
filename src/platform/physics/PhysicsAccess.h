#pragma once
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include <cstdint>
#include <vector>

// Engine-internal bridge for physics code (the raycast vehicle) that works on
// the library's objects directly. Only forward declarations here.
class btCollisionObject;
struct NamedBoxPart;
class btRigidBody;
class btVector3;
class btDiscreteDynamicsWorld;
class Rigidbody;
class PhysicsWorld;

// An object a gather found, with its broadphase bounds as the gather saw
// them and, for a moving object, its place in the world's motion grid.
struct NearObject {
    btCollisionObject* object;
    Vector3 lo, hi;
    uint32_t moving = kFixed;
    static constexpr uint32_t kFixed = ~0u;
};

// Something riding on a body that the world steps with it.
struct BodyAttachment {
    virtual ~BodyAttachment() = default;
    // Before each step, only while the body is simulated and not kinematic.
    virtual void PreStep(float dt) = 0;
    // The body left the world (disabled or destroyed); drop library objects.
    virtual void BodyRemoved() = 0;
};

struct PhysicsAccess {
    // Null while the body is not in a world.
    static btRigidBody* Body(const Rigidbody& rb);
    static btDiscreteDynamicsWorld* World(const Rigidbody& rb);
    static btDiscreteDynamicsWorld& World(PhysicsWorld& w);
    // Appends the objects whose bounds meet the box [lo, hi] and that carry
    // a collider on `mask` (triggers only while queries see them), but
    // `ignore` and the triggers riding on it when it is not null.
    static void GatherNear(PhysicsWorld& w, const btVector3& lo, const btVector3& hi,
                           LayerMask mask, const Rigidbody* ignore, std::vector<NearObject>& out);
    // A gathered moving object's boxes in world space, valid until the next
    // gather or step; null for a fixed object or a shape not made of boxes.
    static const NamedBoxPart* BoxParts(PhysicsWorld& w, const NearObject& n, int& count);
    static void Attach(Rigidbody& rb, BodyAttachment* a);
    static void Detach(Rigidbody& rb, BodyAttachment* a);
    // Broadphase filter of the body (its layer and the layers it collides with).
    static int FilterGroup(const Rigidbody& rb);
    static int FilterMask(const Rigidbody& rb);
    // A wheel's probe: the nearest solid collider the body's layer collides
    // with, the body itself and triggers left out.
    static bool CastWheelRay(const Rigidbody& rb, Vector3 from, Vector3 to, Vector3& point,
                             Vector3& normal, float& fraction);
    // Makes the calling thread's ray-batch lists, with room for a busy
    // street's batches; a world does it as it is built, so batches cast in
    // play find them ready.
    static void PrepareRayBatches();
};
