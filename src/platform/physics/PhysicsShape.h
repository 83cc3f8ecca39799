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
    // Whether it was built from `c` with these inputs, so it can stand for a
    // new build (primitive shapes only: they are the same on a moving or a
    // fixed body, so a body switched between the two keeps them).
    bool Fits(const Collider& c, Vector3 scale) const;
    // Where the shape sits in its collider object's space (centre, terrain corner).
    Vector3 offset() const { return offset_; }

private:
    PhysicsShape();
    // What a build read from its collider.
    struct Inputs {
        const Collider* collider = nullptr;
        int kind = -1; // -1: not reusable
        Vector3 scale{0}, center{0};
        glm::vec4 size{0};
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const Collider& c, Vector3 scale);
    struct Data;
    std::unique_ptr<Data> d_;
    Inputs inputs_;
    Vector3 offset_{0, 0, 0};
};
