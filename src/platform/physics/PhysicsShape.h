#pragma once
#include "platform/core/Math.h"
#include <memory>

class Collider;
class btCollisionShape;

// The library's collision shape for a collider at a scale, with the data it
// points into (mesh copies, heights).
class PhysicsShape {
public:
    // Null, with a log line, when the collider describes no usable shape.
    // Meshes on a moving body become their convex hull.
    static std::unique_ptr<PhysicsShape> Build(const Collider& c, Vector3 scale, bool dynamicBody);
    ~PhysicsShape();

    btCollisionShape* shape() const;
    // Where the shape sits in its collider object's space (centre, terrain corner).
    Vector3 offset() const { return offset_; }

private:
    PhysicsShape();
    struct Data;
    std::unique_ptr<Data> d_;
    Vector3 offset_{0, 0, 0};
};
