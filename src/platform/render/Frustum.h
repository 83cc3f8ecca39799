#pragma once
#include "platform/core/Math.h"
#include <array>

// View volume of a camera as six planes (normals pointing inwards), taken
// from a view-projection matrix with clip depth -w..w. Used to skip meshes no
// camera can see.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    // Conservative: true unless the box lies wholly outside one plane.
    bool Intersects(Vector3 boxMin, Vector3 boxMax) const;

private:
    std::array<Vector4, 6> planes_;
};

// World-space bounds of a local box under a transform.
void TransformBounds(const Matrix4& m, Vector3 localMin, Vector3 localMax, Vector3& outMin,
                     Vector3& outMax);
