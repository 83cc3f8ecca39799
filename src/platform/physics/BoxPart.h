#pragma once
// Engine-internal: the boxes of an object whose shape is a box or a compound
// of boxes (a car's hull), in world space as the ray tests use them.
#include "platform/core/Ref.h"
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

struct BoxPart {
    btTransform toBox; // from world space into the box's own
    btVector3 half;    // half extents, margin included
    int child;         // in the object's compound; -1 for an object that is one box
};

class Collider;
class GameObject;
class Rigidbody;

// A moving object's box as ray batches keep it between steps: with the
// collider it stands for, that collider's object (whose layer a query
// reads as it stands) and the body the object is or rides on.
struct NamedBoxPart {
    BoxPart box;
    const GameObject* owner;
    Ref<Collider> collider;
    Ref<Rigidbody> body;
};

// Calls fn(const BoxPart&) for each box of the object at its pose now, in
// child order; false, calling nothing, when its shape is not made of boxes.
template <class Fn> bool ForEachBoxPart(const btCollisionObject& o, Fn&& fn) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& pose = o.getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        fn(BoxPart{pose.inverse(),
                   static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), -1});
        return true;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    const int n = compound.getNumChildShapes();
    for (int i = 0; i < n; ++i)
        if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    for (int i = 0; i < n; ++i) {
        const auto* box = static_cast<const btBoxShape*>(compound.getChildShape(i));
        fn(BoxPart{(pose * compound.getChildTransform(i)).inverse(),
                   box->getHalfExtentsWithMargin(), i});
    }
    return true;
}
