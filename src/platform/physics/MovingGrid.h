#pragma once
// Engine-internal: the broadphase bounds of the world's objects that can
// move (bodies, and triggers riding on them) sorted into square cells over x
// and z. Ray probes ask it for the few moving objects near them instead of
// walking the library's tree, whose moving half loses shape as cars drive.
// Rebuilt at most once per change of the world, from its own list of the
// moving objects (remade only when objects enter or leave the world) and
// copies of their bounds, so a gather reads no library object; allocates
// only when the world has grown.
//
// It also keeps, per cell, when something last changed there (a moving
// object's bounds differ from the last rebuild's, or any object was added,
// moved in the sync or removed), so a probe can ask whether its box has seen
// motion since a mark. Cells share those stamps by hash bucket: a neighbour's
// motion may count, never the other way round.
#include "platform/core/Math.h"
#include "platform/physics/PhysicsAccess.h"
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseProxy;
class btVector3;
class Rigidbody;
struct PhysicsEntry;

class MovingGrid {
public:
    // Its tables, with room for a busy level's moving objects, are made with
    // the world, so the first steps' rebuilds allocate nothing.
    MovingGrid();
    static bool Moves(const PhysicsEntry& e);

    // The world's objects or their bounds changed: rebuild before the next gather.
    void Invalidate() { valid_ = false; }
    // An object entered or left the world (or changed its body): the list
    // of moving objects is remade at the next rebuild.
    void MembersChanged() {
        valid_ = false;
        members_ = false;
    }
    // Appends to `out`, each once, the moving objects whose bounds meet the
    // box [lo, hi], but those of `ignore` (the body, and triggers riding on
    // it) when it is not null.
    void Gather(const std::vector<std::unique_ptr<PhysicsEntry>>& entries, const btVector3& lo,
                const btVector3& hi, const Rigidbody* ignore, std::vector<NearObject>& out);

    // The mark of the grid as it now stands (rebuilt when invalid).
    uint64_t Mark(const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    // Whether anything changed in the cells over the box [lo, hi] since `mark`.
    bool ChangedSince(const std::vector<std::unique_ptr<PhysicsEntry>>& entries, Vector3 lo,
                      Vector3 hi, uint64_t mark);
    // Something changed inside the box [lo, hi] (an object added, moved or
    // removed outside the rebuild); counts from the next mark on.
    void Touch(Vector3 lo, Vector3 hi);
    // The object leaves the world: its last noted bounds count as changed.
    void Forget(PhysicsEntry& e);

private:
    // A moving object, in the world's order, with its bounds as the last
    // rebuild saw them (and noted them in its record).
    struct Mover {
        btBroadphaseProxy* proxy;
        PhysicsEntry* entry;
        const Rigidbody* body; // its own, or the one it rides on
        Vector3 lo, hi;
    };
    // One object in one cell; the slots of a hash bucket form a list in the
    // order the objects were taken, so every gather sees the same order.
    struct Slot {
        uint64_t cell;
        uint32_t order; // of the object in movers_
        int32_t next;   // the bucket's next slot, -1 at its end
    };
    void Rebuild(const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    void ListMovers(const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    void Put(uint64_t cell, uint32_t order);
    void Take(uint32_t order);

    static constexpr float kCell = 8.f; // a power of two
    static constexpr int kMaxSpan = 8;  // cells per axis; larger objects are always looked at
    static constexpr size_t kBuckets = 4096;
    bool valid_ = false;
    bool members_ = false; // movers_ lists the world's moving objects
    std::vector<Mover> movers_;
    std::vector<Slot> slots_;
    std::vector<int32_t> heads_, tails_; // per bucket: first and last slot, -1 when empty
    std::vector<uint32_t> large_;
    std::vector<uint32_t> seen_; // per order: the gather that took it last
    uint32_t gathers_ = 0;
    std::vector<NearObject>* out_ = nullptr;
    // Change stamps: per bucket, and for boxes too wide to mark cell by cell.
    uint64_t epoch_ = 1;
    uint64_t everywhere_ = 0;
    std::vector<uint64_t> changed_;
};
