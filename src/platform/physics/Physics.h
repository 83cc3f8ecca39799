#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include <span>
#include <vector>

class Collider;
class Rigidbody;

struct RayHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0.f;
};

// Queries on the active scene's physics world, and the project-wide layer
// settings. Without a physics world the queries find nothing.
namespace Physics {
inline constexpr float Infinity = 1e30f;

// One ray of a batch: what to cast, then whether and what it hit.
struct RayProbe {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    float maxDistance = Infinity;
    bool hit = false;
    RayHit result;
};

// Closest hit along the ray within maxDistance on the mask's layers.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
             LayerMask mask = LayerMask::Everything(), RayHit* hit = nullptr);
// Each ray's closest hit on the mask's layers, as Raycast gives it, found in
// one pass over the world: cheaper than separate casts for short rays that
// start close together (a driver's probes), dearer for rays far apart.
// With `ignore` set, that body's colliders and the triggers riding on it are
// passed over (a vehicle's probes of the road around it).
void RaycastEach(std::span<RayProbe> rays, LayerMask mask = LayerMask::Everything(),
                 const Rigidbody* ignore = nullptr);
// Every hit along the ray, nearest first.
std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                               LayerMask mask = LayerMask::Everything());
// Colliders touching the sphere.
std::vector<Ref<Collider>> OverlapSphere(Vector3 centre, float radius,
                                         LayerMask mask = LayerMask::Everything());
// The same into `results` (cleared first), so a caller that asks every frame
// reuses one buffer; returns the count.
size_t OverlapSphereNonAlloc(Vector3 centre, float radius, std::vector<Ref<Collider>>& results,
                             LayerMask mask = LayerMask::Everything());

// A mark of the world's motion, and whether anything was added, moved or
// removed inside the box [lo, hi] since a mark: ray probes cast in a box that
// has seen no motion since they were cast would find the same. Coarse: motion
// close by may count too. Without a world nothing moves.
uint64_t MotionMark();
bool MovedSince(Vector3 lo, Vector3 hi, uint64_t mark);

// Whether ray probes and overlaps see trigger colliders.
inline bool queriesHitTriggers = true;
Vector3 gravity();
void SetGravity(Vector3 g);

// The layer-collision matrix: pairs of layers that pass through each other.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Layers that layer `layer` collides with.
LayerMask CollisionMaskOf(int layer);
// Resets gravity and the matrix to their defaults (tests).
void ResetSettings();
// Bumped whenever the matrix or gravity changes, so worlds re-apply them.
unsigned settingsVersion();
} // namespace Physics
