#pragma once
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include <memory>

class Collider;
class Rigidbody;

// The scene's physics: a world of the library's bodies mirroring the enabled
// colliders and rigid bodies. Each fixed step it syncs transforms in, applies
// drag, steps, writes dynamic transforms back and dispatches trigger and
// collision events.
class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The active scene's world, or null when it has none.
    static PhysicsWorld* Active();
    static PhysicsWorld& Of(Scene& scene);

    void FixedStep(float dt) override;
    void AfterFixedSteps(float alpha) override;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, RayHit* hit);
    void RaycastEach(std::span<Physics::RayProbe> rays, LayerMask mask, const Rigidbody* ignore);
    std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                   LayerMask mask);
    // Appends the colliders touching the sphere to `out`.
    void OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                       std::vector<Ref<Collider>>& out);

    uint64_t MotionMark();
    bool MovedSince(Vector3 lo, Vector3 hi, uint64_t mark);

    int objectCount() const;
    uint64_t stepCount() const;

    // Registration, from the components' enable and disable steps.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Rebuild(Collider& c);
    // Builds the records a pooled copy's collider or body will need when it
    // is enabled, kept aside, so its spawns allocate nothing.
    void Reserve(Collider& c);
    void Reserve(Rigidbody& rb);
    // Builds what was added since the last step (queries and steps do it).
    void Flush();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};
