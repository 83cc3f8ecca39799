/*
 * Hands queries to the active world, looked up afresh on every call, and gives an empty answer
 * when there is none. Gravity and the layer matrix live outside any world in one shared record, so
 * they can be set before a world exists; no setter calls a world, it only raises the version
 * number.
 */
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    uint32_t collides[32];
    unsigned version = 0;
    Settings() { Reset(); }
    void Reset() {
        gravity = {0, -9.81f, 0};
        for (auto& row : collides) row = 0xffffffffu;
        // Counts on rather than restarting, so a reset shows as a change too; the constructor's
        // own call makes the first version 1.
        ++version;
    }
};
Settings& S() {
    static Settings s;
    return s;
}
bool ValidLayer(int l) {
    return l >= 0 && l < 32;
}
} // namespace

namespace Physics {
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, RayHit* hit) {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w && w->Raycast(origin, direction, maxDistance, mask, hit);
}

void RaycastEach(std::span<RayProbe> rays, LayerMask mask, const Rigidbody* ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Active()) return w->RaycastEach(rays, mask, ignore);
    // Only the flag is cleared: `result` keeps what an earlier batch left there.
    for (RayProbe& r : rays) r.hit = false;
}

uint64_t MotionMark() {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w ? w->MotionMark() : 0;
}

bool MovedSince(Vector3 lo, Vector3 hi, uint64_t mark) {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w && w->MovedSince(lo, hi, mark);
}

std::vector<RayHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                               LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Active();
    return w ? w->RaycastAll(origin, direction, maxDistance, mask) : std::vector<RayHit>{};
}

std::vector<Ref<Collider>> OverlapSphere(Vector3 centre, float radius, LayerMask mask) {
    std::vector<Ref<Collider>> out;
    OverlapSphereNonAlloc(centre, radius, out, mask);
    return out;
}

size_t OverlapSphereNonAlloc(Vector3 centre, float radius, std::vector<Ref<Collider>>& results,
                             LayerMask mask) {
    // The world's overlap only appends, and returns early for a radius that is not positive, so
    // old entries would otherwise be counted.
    results.clear();
    if (PhysicsWorld* w = PhysicsWorld::Active()) w->OverlapSphere(centre, radius, mask, results);
    return results.size();
}

Vector3 gravity() {
    return S().gravity;
}
void SetGravity(Vector3 g) {
    S().gravity = g;
    ++S().version;
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto set = [&](int row, int col) {
        if (ignore)
            S().collides[row] &= ~(1u << col);
        else
            S().collides[row] |= 1u << col;
    };
    set(a, b);
    set(b, a);
    ++S().version;
}

bool GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0 to 31 reads as not ignored, yet its mask below is empty.
    return ValidLayer(a) && ValidLayer(b) && (S().collides[a] >> b & 1u) == 0;
}

LayerMask CollisionMaskOf(int layer) {
    return ValidLayer(layer) ? LayerMask(S().collides[layer]) : LayerMask::Nothing();
}

void ResetSettings() {
    S().Reset();
}
unsigned settingsVersion() {
    return S().version;
}
} // namespace Physics
