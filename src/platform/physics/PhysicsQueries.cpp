#include "platform/core/GameObject.h"
#include "platform/physics/BoxPart.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

// The world's queries: ray probes, sphere overlaps and the wheels' probes.

namespace {

// For shapes other than boxes: the more precise of the library's two
// ray-versus-convex tests.
constexpr unsigned kPreciseRays = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Ray test over the broadphase like the library's, except that boxes are hit
// analytically: the library's iterative ray-versus-convex test drifts on large
// boxes (a ground slab hundreds of metres wide lets wheel probes fall through
// far from its centre). Other shapes use the library's single-object test.
struct PreciseRay : btBroadphaseRayCallback {
    // The segment's ends in world space; fromT and toT hold the same points as poses without
    // rotation, the form rayTestSingle takes.
    btVector3 from, to;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback& cb;

    // Set up for tests of single objects; Walk sets up the broadphase walk.
    PreciseRay(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c)
        : from(f), to(t), cb(c) {
        fromT.setIdentity();
        fromT.setOrigin(f);
        toT.setIdentity();
        toT.setOrigin(t);
    }
    void Walk(btBroadphaseInterface& broadphase) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = dir.dot(to - from);
        broadphase.rayTest(from, to, *this);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0.f) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (cb.needsCollision(o->getBroadphaseHandle())) Test(o);
        return true;
    }
    // A body made of boxes (a car's hull) is hit box by box, each hit naming
    // its child as the library's compound test does.
    void Test(btCollisionObject* o) {
        if (!ForEachBoxPart(*o, [&](const BoxPart& part) { Box(o, part); }))
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(),
                                            o->getWorldTransform(), cb);
    }
    void Box(const btCollisionObject* o, const BoxPart& box) {
        float t;
        btVector3 normal;
        if (!EntersBox(box, cb.m_closestHitFraction, t, normal)) return;
        btCollisionWorld::LocalShapeInfo part{-1, box.child};
        btCollisionWorld::LocalRayResult r(o, box.child >= 0 ? &part : nullptr, normal, t);
        cb.addSingleResult(r, true);
    }
    // Slab test in the box's space: whether the ray meets the box before
    // `limit` (a fraction of the ray), where, and the face's world normal.
    bool EntersBox(const BoxPart& box, float limit, float& t, btVector3& normal) const {
        btVector3 a = box.toBox * from, d = box.toBox * to - a;
        const btVector3& h = box.half;
        float tmin = 0.f, tmax = 1.f;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -h[i] || a[i] > h[i]) return false;
                continue;
            }
            float t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        // A ray starting inside a body's part hits it at once, as the
        // library's test of a body does; a fixed box is left to the rays
        // that start outside it.
        if (axis < 0 && box.child < 0) return false;
        if (tmin >= limit) return false;
        btVector3 n(0, 0, 0);
        if (axis >= 0)
            n[axis] = d[axis] > 0.f ? -1.f : 1.f;
        else if (d.length2() > 0.f)
            n = -d.normalized();
        t = tmin;
        normal = box.toBox.getBasis().transpose() * n;
        return true;
    }
};

void PreciseRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& cb) {
    PreciseRay ray(from, to, cb);
    ray.Walk(*world.getBroadphase());
}

// Decides on the collider actually hit. A body with parts on layers 3 and 5 passes OnLayers for a
// mask of layer 5 alone, and a hit on its layer 3 part is then refused here.
bool Accepts(const btCollisionObject* o, int child, LayerMask mask) {
    auto* e = static_cast<PhysicsEntry*>(o->getUserPointer());
    if (!e) return false;
    if (e->type == PhysicsEntry::Type::Trigger && !Physics::queriesHitTriggers) return false;
    Collider* c = e->ColliderAt(child);
    return c && mask.Contains(c->gameObject()->layer);
}
// A query callback that skips objects with no collider on the mask's layers
// before their shapes are tested.
template <class Callback> struct OnMask : Callback {
    // The inherited constructors do not set this, so whoever builds the callback must do so before
    // the test runs.
    LayerMask mask;
    using Callback::Callback;
    // Queries go by the mask alone: the layer-collision matrix is for pairs
    // of colliders, not for rays and overlaps.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = static_cast<const PhysicsEntry*>(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        return e && e->OnLayers(mask);
    }
};

int ChildOf(const btCollisionWorld::LocalRayResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
}
RayHit HitOn(Ref<Collider> collider, Ref<Rigidbody> body, Vector3 point, Vector3 normal,
             float distance) {
    RayHit h;
    h.collider = collider;
    h.rigidbody = body;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}
RayHit MakeHit(const btCollisionObject* o, int child, Vector3 point, Vector3 normal,
               float distance) {
    auto* e = static_cast<PhysicsEntry*>(o->getUserPointer());
    const Ref<Collider> collider(e->ColliderAt(child));
    // A body's parts and the triggers riding on it name it; fixed colliders none.
    return HitOn(collider, collider ? Ref<Rigidbody>(e->rigidbody) : Ref<Rigidbody>(), point,
                 normal, distance);
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A ray's end point, `maxDistance` (at most 1e6) along `direction`. False
// for a zero or non-finite direction (a normalised zero vector), a
// non-finite origin or no reach: such a ray finds nothing rather than
// feeding the library NaNs.
bool UsableRayEnd(Vector3 origin, Vector3 direction, float maxDistance, btVector3& end) {
    const float len = glm::length(direction);
    if (!(len > 0.f && std::isfinite(len) && Finite(origin) && maxDistance > 0.f)) return false;
    end = Bt(origin + direction / len * std::min(maxDistance, 1e6f));
    return true;
}

// The closest accepted hit of one ray.
struct Closest : OnMask<btCollisionWorld::ClosestRayResultCallback> {
    int child = 0;
    const NamedBoxPart* part = nullptr; // the hit's box, when a batch kept it
    Closest(const btVector3& from, const btVector3& to, LayerMask m) : OnMask(from, to) {
        m_flags = kPreciseRays;
        mask = m;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int c = ChildOf(r);
        if (!Accepts(r.m_collisionObject, c, mask)) return m_closestHitFraction;
        child = c;
        part = nullptr;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    // A hit of a kept box, its collider's layer read as Accepts reads it.
    void AddPart(btCollisionObject* o, const NamedBoxPart& p, float t, const btVector3& normal) {
        if (!p.owner || !mask.Contains(p.owner->layer)) return;
        btCollisionWorld::LocalRayResult r(o, nullptr, normal, t);
        ClosestRayResultCallback::addSingleResult(r, true);
        part = &p;
    }
    bool Result(RayHit* hit) const {
        if (!hasHit()) return false;
        if (!hit) return true;
        const Vector3 point = Gl(m_hitPointWorld), normal = Gl(m_hitNormalWorld);
        const float distance = (m_rayToWorld - m_rayFromWorld).length() * m_closestHitFraction;
        *hit = part ? HitOn(part->collider, part->body, point, normal, distance)
                    : MakeHit(m_collisionObject, child, point, normal, distance);
        return true;
    }
};

// Whether the segment passes through the box (or starts inside it).
bool SegmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& lo,
                     const btVector3& hi) {
    // The same clipping as in Box, on world bounds. If x is inside from 0.4 to 0.6 and y from 0.7
    // to 0.9, the start passes the end and the box is missed.
    float t0 = 0.f, t1 = 1.f;
    for (int i = 0; i < 3; ++i) {
        float d = to[i] - from[i];
        if (std::fabs(d) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - from[i]) / d, b = (hi[i] - from[i]) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           RayHit* hit) {
    btVector3 to;
    if (!UsableRayEnd(origin, direction, maxDistance, to)) return false;
    Flush();
    const btVector3 from = Bt(origin);
    Closest cb(from, to, mask);
    PreciseRayTest(PhysicsAccess::World(*this), from, to, cb);
    return cb.Result(hit);
}

namespace {
// A ray batch's working lists, one set per thread, kept from batch to batch.
struct RayBatchLists {
    std::vector<btVector3> ends;  // each usable ray's end
    std::vector<NearObject> near; // what the batch's box meets
    RayBatchLists() {
        ends.reserve(16);
        near.reserve(512);
    }
};
RayBatchLists& BatchLists() {
    thread_local RayBatchLists lists;
    return lists;
}
} // namespace

void PhysicsAccess::PrepareRayBatches() {
    BatchLists();
}

void PhysicsWorld::RaycastEach(std::span<Physics::RayProbe> rays, LayerMask mask,
                               const Rigidbody* ignore) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    // Each usable ray's end, worked out once (a batch is a driver's few probes).
    RayBatchLists& lists = BatchLists();
    std::vector<btVector3>& ends = lists.ends;
    ends.resize(rays.size());
    for (size_t i = 0; i < rays.size(); ++i) {
        Physics::RayProbe& r = rays[i];
        r.hit = false;
        btVector3 to;
        if (!UsableRayEnd(r.origin, r.direction, r.maxDistance, to)) continue;
        const btVector3 from = Bt(r.origin);
        ends[i] = to;
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
        any = true;
        r.hit = true; // usable; set to the outcome below
    }
    if (!any) return;
    Flush();
    std::vector<NearObject>& near = lists.near;
    near.clear();
    PhysicsAccess::GatherNear(*this, lo, hi, mask, ignore, near);
    if (near.empty()) {
        for (Physics::RayProbe& r : rays) r.hit = false;
        return;
    }
    for (size_t i = 0; i < rays.size(); ++i) {
        Physics::RayProbe& r = rays[i];
        if (!r.hit) continue;
        const btVector3 from = Bt(r.origin), to = ends[i];
        // The ray's test is set up only for a ray that meets some object's
        // bounds: most probes meet none. The gather kept only objects on the
        // mask, so they are tested at once.
        auto meets = [&](const NearObject& n) {
            return SegmentMeetsBox(from, to, Bt(n.lo), Bt(n.hi));
        };
        auto first = std::find_if(near.begin(), near.end(), meets);
        if (first == near.end()) {
            r.hit = false;
            continue;
        }
        Closest cb(from, to, mask);
        PreciseRay ray(from, to, cb);
        for (auto p = first; p != near.end() && cb.m_closestHitFraction > 0.f; ++p) {
            if (!meets(*p)) continue;
            int count = 0;
            const NamedBoxPart* parts = PhysicsAccess::BoxParts(*this, *p, count);
            if (!parts) {
                ray.Test(p->object);
                continue;
            }
            for (int k = 0; k < count; ++k) {
                float t;
                btVector3 normal;
                if (ray.EntersBox(parts[k].box, cb.m_closestHitFraction, t, normal))
                    cb.AddPart(p->object, parts[k], t, normal);
            }
        }
        r.hit = cb.Result(&r.result);
    }
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                             LayerMask mask) {
    std::vector<RayHit> hits;
    btVector3 end;
    if (!UsableRayEnd(origin, direction, maxDistance, end)) return hits;
    struct All : OnMask<btCollisionWorld::RayResultCallback> {
        btVector3 from, to;
        std::vector<RayHit>* out;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int c = ChildOf(r);
            if (!Accepts(r.m_collisionObject, c, mask)) return m_closestHitFraction;
            m_collisionObject = r.m_collisionObject;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            btVector3 p = from.lerp(to, r.m_hitFraction);
            out->push_back(MakeHit(r.m_collisionObject, c, Gl(p), Gl(n),
                                   (to - from).length() * r.m_hitFraction));
            return m_closestHitFraction;
        }
    };
    Flush();
    All cb;
    cb.m_flags = kPreciseRays;
    cb.mask = mask;
    cb.from = Bt(origin);
    cb.to = end;
    cb.out = &hits;
    PreciseRayTest(PhysicsAccess::World(*this), cb.from, cb.to, cb);
    std::sort(hits.begin(), hits.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                 std::vector<Ref<Collider>>& out) {
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0.f) || !Finite(centre) || !std::isfinite(radius)) return;
    struct Overlap : OnMask<btCollisionWorld::ContactResultCallback> {
        const btCollisionObject* probe;
        std::vector<Ref<Collider>>* out;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int i0, const btCollisionObjectWrapper* w1, int, int i1) override {
            // A positive distance is a gap between the surfaces, not an overlap.
            if (cp.getDistance() > 0.f) return 0;
            // The probe may come as either object of the pair, so the other one and its child
            // index are picked by comparison.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* o =
                probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            int child = probeFirst ? i1 : i0;
            if (!Accepts(o, child, mask)) return 0;
            Ref<Collider> c(static_cast<PhysicsEntry*>(o->getUserPointer())->ColliderAt(child));
            // Several contacts can name one collider. Colliders the caller already had in out are
            // not added twice either, since out is appended to and not cleared.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    };
    Flush();
    btSphereShape sphere(radius);
    // Stays outside the world: contactTest takes it as a loose object, so it and its shape can
    // live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    Overlap cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.out = &out;
    PhysicsAccess::World(*this).contactTest(&probe, cb);
}

// Unlike the mask queries this follows the layer-collision matrix, using the body's own group and
// mask. The three outputs are written only on a hit, with fraction measured from `from` to `to`.
bool PhysicsAccess::CastWheelRay(const Rigidbody& rb, Vector3 from, Vector3 to, Vector3& point,
                                 Vector3& normal, float& fraction) {
    // Body comes before World: it may build the entry, without which World returns null.
    btRigidBody* self = Body(rb);
    btDiscreteDynamicsWorld* world = World(rb);
    if (!self || !world) return false;
    struct Probe : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        Probe(const btVector3& f, const btVector3& t, const btCollisionObject* s)
            : ClosestRayResultCallback(f, t), self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A wheel must not stand on its own car, nor on objects without contact response such
            // as triggers.
            if (o == self || !o->hasContactResponse()) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
    };
    Probe probe(Bt(from), Bt(to), self);
    probe.m_collisionFilterGroup = FilterGroup(rb);
    probe.m_collisionFilterMask = FilterMask(rb);
    PreciseRayTest(*world, Bt(from), Bt(to), probe);
    if (!probe.hasHit()) return false;
    point = Gl(probe.m_hitPointWorld);
    normal = Gl(probe.m_hitNormalWorld.normalized());
    fraction = probe.m_closestHitFraction;
    return true;
}
