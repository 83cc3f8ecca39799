/*
 * Turns a collider and a world scale into a Bullet collision shape plus the offset at which it
 * sits in the collider's object. Build records the inputs it read, bakes the scale into the
 * dimensions or vertices, and returns an object that owns the shape and the buffers behind it.
 * Fits later compares those recorded inputs with fresh ones, so the physics world can reuse a
 * primitive shape instead of building it again. Mesh and terrain shapes never match and are
 * rebuilt each time.
 */
#include "platform/physics/PhysicsShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>

// Bullet's triangle mesh and heightfield shapes keep raw pointers into these buffers, so the
// buffers must live as long as the shape and must not be resized once it exists.
struct PhysicsShape::Data {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
};

namespace {
float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

} // namespace

PhysicsShape::PhysicsShape() : d_(std::make_unique<Data>()) {}
PhysicsShape::~PhysicsShape() = default;

// Borrowed pointer: it is valid only while this PhysicsShape lives.
btCollisionShape* PhysicsShape::shape() const {
    return d_->shape.get();
}

PhysicsShape::Inputs PhysicsShape::InputsOf(const Collider& c, Vector3 scale) {
    Inputs in;
    in.collider = &c;
    in.scale = scale;
    in.center = c.center;
    switch (c.kind()) {
    case Collider::Kind::Box:
        in.size = glm::vec4(static_cast<const BoxCollider&>(c).size, 0.f);
        break;
    case Collider::Kind::Sphere:
        in.size.x = static_cast<const SphereCollider&>(c).radius;
        break;
    case Collider::Kind::Capsule: {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        in.size = glm::vec4(cap.radius, cap.height, float(cap.direction), 0.f);
        break;
    }
    case Collider::Kind::Mesh:
    case Collider::Kind::Terrain:
        return in; // their data may change in place: always built again
    }
    // Set last, so the early return above leaves kind at -1, which Fits rejects.
    in.kind = int(c.kind());
    return in;
}

bool PhysicsShape::Fits(const Collider& c, Vector3 scale) const {
    // The kind test is needed because two records of the same mesh collider would otherwise
    // compare equal even after its vertices changed.
    return inputs_.kind >= 0 && inputs_ == InputsOf(c, scale);
}

std::unique_ptr<PhysicsShape> PhysicsShape::Build(const Collider& c, Vector3 scale,
                                                  bool dynamicBody) {
    std::unique_ptr<PhysicsShape> out(new PhysicsShape());
    Data* d = out->d_.get();
    out->inputs_ = InputsOf(c, scale);
    // Extents need positive scale, while the offset keeps the sign: with scale.x = -2, a box of
    // size.x 1 and center.x 1 gets half extent 1 and offset -2.
    Vector3 s = glm::abs(scale);
    out->offset_ = c.center * scale;
    switch (c.kind()) {
    case Collider::Kind::Box: {
        Vector3 half = static_cast<const BoxCollider&>(c).size * s * 0.5f;
        // The minimum keeps a box with a zero size or scale on some axis from becoming degenerate.
        d->shape = std::make_unique<btBoxShape>(Bt(glm::max(half, Vector3(0.001f))));
        break;
    }
    case Collider::Kind::Sphere: {
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives
        // 1.5.
        float r = static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z});
        d->shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
        break;
    }
    case Collider::Kind::Capsule: {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        int axis = Mathf::Clamp(cap.direction, 0, 2);
        float along = s[axis];
        float across = axis == 0   ? MaxAbs(s.y, s.z)
                       : axis == 1 ? MaxAbs(s.x, s.z)
                                   : MaxAbs(s.x, s.y);
        float r = std::max(cap.radius * across, 0.001f);
        // Bullet measures a capsule's height between the centres of its end caps. Height 2 with
        // radius 0.5 gives 1; height 0.5 would give -0.5 and is clamped to 0, leaving a sphere.
        float h = std::max(cap.height * along - 2.f * r, 0.f);
        if (axis == 0)
            d->shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (axis == 1)
            d->shape = std::make_unique<btCapsuleShape>(r, h);
        else
            d->shape = std::make_unique<btCapsuleShapeZ>(r, h);
        break;
    }
    case Collider::Kind::Mesh: {
        auto& mc = static_cast<const MeshCollider&>(c);
        if (!mc.sharedMesh || mc.sharedMesh->triangleCount() == 0) {
            Log::Warning("MeshCollider on '" + c.gameObject()->name + "' has no triangles");
            return nullptr;
        }
        const Mesh& m = *mc.sharedMesh;
        for (Vector3 v : m.vertices) {
            Vector3 p = v * scale;
            d->vertices.insert(d->vertices.end(), {p.x, p.y, p.z});
        }
        // Bullet's BVH triangle mesh is meant for objects that are not simulated, so dynamic
        // bodies get a hull. The hull copies its points.
        if (mc.convex || dynamicBody) {
            d->shape = std::make_unique<btConvexHullShape>(
                d->vertices.data(), int(m.vertices.size()), int(3 * sizeof(btScalar)));
            break;
        }
        // Copied as int to match PHY_INTEGER and the stride below; both buffers must be full
        // before their addresses are taken.
        d->indices.assign(m.indices.begin(), m.indices.end());
        btIndexedMesh part;
        part.m_numTriangles = int(m.triangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(m.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(d->vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        d->triangles = std::make_unique<btTriangleIndexVertexArray>();
        d->triangles->addIndexedMesh(part, PHY_INTEGER);
        d->shape = std::make_unique<btBvhTriangleMeshShape>(d->triangles.get(), true);
        break;
    }
    case Collider::Kind::Terrain: {
        auto& t = static_cast<const TerrainCollider&>(c);
        // Two samples per side keep the divisions by resolution - 1 below from dividing by zero.
        // Widening to size_t before multiplying avoids int overflow.
        if (t.resolutionX < 2 || t.resolutionZ < 2 ||
            t.heights.size() != size_t(t.resolutionX) * size_t(t.resolutionZ)) {
            Log::Warning("TerrainCollider on '" + c.gameObject()->name +
                         "' needs resolutionX x resolutionZ heights (at least 2 x 2)");
            return nullptr;
        }
        d->heights = t.heights;
        auto [lo, hi] = std::minmax_element(d->heights.begin(), d->heights.end());
        // A flat field still gets a height range of 0.001.
        float minH = *lo, maxH = std::max(*hi, *lo + 0.001f);
        auto hf = std::make_unique<btHeightfieldTerrainShape>(
            t.resolutionX, t.resolutionZ, d->heights.data(), 1.f, minH, maxH, 1, PHY_FLOAT, false);
        // Unscaled samples lie one unit apart, so 5 samples across size.x 100 become 25 units
        // each. The y of the 2D size runs along world Z.
        hf->setLocalScaling(btVector3(t.size.x * s.x / float(t.resolutionX - 1), s.y,
                                      t.size.y * s.z / float(t.resolutionZ - 1)));
        // The library centres the field on its bounds; ours starts at the corner.
        Vector3 mid(t.size.x * 0.5f, (minH + maxH) * 0.5f, t.size.y * 0.5f);
        // Replaces the offset set before the switch. Heights from 2 to 10 put mid.y at 6, which
        // cancels Bullet's vertical centring.
        out->offset_ = (c.center + mid) * scale;
        d->shape = std::move(hf);
        break;
    }
    }
    return out;
}
