#pragma once
// Engine-internal: the world's record of one library object, shared by the
// world's files. Only forward declarations of the library here.
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsShape.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCompoundShape;
class Collider;
class GameObject;
class Transform;

// What a trigger touched of one other object, at the two objects' poses
// then: the same poses touch the same again.
struct TriggerTouch {
    const btCollisionObject* other = nullptr;
    uint64_t selfVersion = 0, otherVersion = 0;
    int count = 0; // children of the other object touched; -1: too many to keep
    std::array<int, 4> children{};
};

// One object of the library world: a static collider, a trigger volume, or a
// rigid body with its colliders as children of a compound shape.
struct PhysicsEntry {
    enum class Type { Static, Trigger, Body };
    Type type = Type::Static;
    size_t index = 0; // in Impl::entries
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders; // Body: one per compound child, in order
    std::vector<std::unique_ptr<PhysicsShape>> shapes;
    // Body: shapes built for colliders not in it now (or not yet), kept for
    // when they join, so a re-enabled body builds nothing.
    std::vector<std::unique_ptr<PhysicsShape>> spareShapes;
    Rigidbody* rigidbody = nullptr; // Body: its own; Trigger: the body it rides on
    GameObject* layerOwner = nullptr;
    int layer = 0;
    int fixedLayer = -1; // counted as a fixed object on this layer while in the world
    // The layers of its colliders, as of its last addition or step.
    uint32_t colliderLayers = 0;
    // Every collider sits on layerOwner, as of its last addition (a collider
    // keeps its object, and one joining comes with an addition).
    bool collidersOnOwner = false;
    // Pose of the owner's transform the library object matches.
    Vector3 lastPos{0, 0, 0};
    Quaternion lastRot{1, 0, 0, 0};
    // Static or trigger: the collider's transform, and its pose stamp when a
    // sync last compared its pose (while it stands, the pose is the one
    // compared then). Body: its transform's stamp when a sync last found it
    // still in its rest.
    const Transform* single = nullptr;
    uint64_t seenStamp = 0;
    // Body settings as applied.
    float mass = 0.f;
    bool kinematic = false, gravity = true, customCom = false;
    bool resting = false;  // a kinematic body put to sleep: its pose is not checked
    uint64_t restSeen = 0; // the sync (step count + 1) that last found it still
    // The step count after the last step that left the library a contact
    // record between this kinematic body and a simulated one.
    uint64_t nearSimulated = 0;
    int constraints = 0;
    Vector3 com{0, 0, 0};
    Vector3 prevVelocity{0, 0, 0};
    // Owner poses after the last two steps, for interpolation.
    Vector3 prevPos{0, 0, 0}, currPos{0, 0, 0};
    Quaternion prevRot{1, 0, 0, 0}, currRot{1, 0, 0, 0};
    std::vector<BodyAttachment*> attachments;
    // Moving objects: the bounds the motion grid saw at its last rebuild.
    bool gridNoted = false;
    Vector3 gridLo{0, 0, 0}, gridHi{0, 0, 0};
    // Changes whenever the library object's pose or shape does.
    uint64_t poseVersion = 0;
    std::vector<TriggerTouch> touches; // Trigger: what the last step found

    void SetPose(Vector3 p, Quaternion q) {
        lastPos = prevPos = currPos = p;
        lastRot = prevRot = currRot = q;
    }

    ~PhysicsEntry();
    btRigidBody* body() const; // null unless a Body
    // Whether the pair can push a body or raise an event; the world leaves
    // every other pair out of its collision tests.
    static bool PairMatters(const PhysicsEntry& a, const PhysicsEntry& b);
    // Whether a query on `mask` can accept one of the colliders (a quick
    // test before the shape test).
    bool OnLayers(LayerMask mask) const;
    // At an addition: reads each collider's object.
    void CountColliderLayers();
    // At a step: the owner's layer alone when every collider sits on it.
    void NoteColliderLayers();
    Collider* ColliderAt(int child) const {
        if (colliders.empty()) return nullptr;
        if (type != Type::Body || child < 0 || size_t(child) >= colliders.size())
            return colliders[0];
        return colliders[size_t(child)];
    }
};
