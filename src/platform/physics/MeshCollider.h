#pragma once
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

// Triangle mesh (roads, kerbs, level geometry). Static meshes collide as
// exact triangles; under a non-kinematic body, or with `convex`, the mesh's
// convex hull is used instead. The mesh is copied when the shape is built.
class MeshCollider : public Collider {
    COMPONENT(MeshCollider)
public:
    MeshPtr sharedMesh;
    bool convex = false;
    Kind kind() const override { return Kind::Mesh; }
};
