#pragma once
// Engine-internal: the broadphase bounds of the world's objects that can
// move (bodies, and triggers riding on them) sorted into square cells over x
// and z. Ray probes ask it for the few moving objects near them instead of
// walking the library's tree, whose moving half loses shape as cars drive.
// Rebuilt at most once per change of the world, from its own list of the
// moving objects (remade only when objects enter or leave the world) and
// copies of their bounds and collider layers, so a gather reads no library
// object; allocates only when the world has grown. The boxes of an object a
// probe meets are worked out once per rebuild, for every probe after it.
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
class btCollisionObject;
class btVector3;
class Rigidbody;
struct NamedBoxPart;
struct PhysicsEntry;

class MovingGrid {
public:
    // Its tables, with room for a busy level's moving objects, are made with
    // the world, so the first steps' rebuilds allocate nothing.
    MovingGrid();
    ~MovingGrid();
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
    // box [lo, hi] and that carry a collider on `mask` (their layers as of
    // the last step), but those of `ignore` (the body, and triggers riding
    // on it) when it is not null.
    void Gather(const std::vector<std::unique_ptr<PhysicsEntry>>& entries, const btVector3& lo,
                const btVector3& hi, LayerMask mask, const Rigidbody* ignore,
                std::vector<NearObject>& out);
    // The world-space boxes of a gathered object whose shape is a box or a
    // compound of boxes, made at the first ask after a rebuild and kept
    // until the next (objects move only in steps, each followed by one);
    // null for other shapes.
    const NamedBoxPart* Parts(uint32_t order, int& count);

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
    // A moving object, in the world's order, with its bounds (noted in its
    // record too) and collider layers as the last rebuild saw them.
    struct Mover {
        btBroadphaseProxy* proxy;
        btCollisionObject* object;
        PhysicsEntry* entry;
        const Rigidbody* body; // its own, or the one it rides on
        Vector3 lo, hi;
        uint32_t layers;
        bool trigger;
    };
    // One object in one of its cells, with what a gather tests of it, so a
    // cell's scan reads its slots alone. A bucket's slots lie together, in
    // the order the objects were taken, so every gather sees the same order.
    // A slot whose bounds meet the gather's box counts whichever cell of the
    // bucket it was filed for.
    struct Slot {
        Vector3 lo, hi;
        uint32_t layers;
        uint32_t order : 31; // of the object in movers_
        uint32_t trigger : 1;
        const Rigidbody* body;
        btCollisionObject* object;
    };
    // A mover's boxes in parts_, as of the rebuild `made` (0: none yet).
    struct Hull {
        uint64_t made = 0;
        uint32_t first = 0;
        int count = 0; // -1: not all boxes
    };
    void Rebuild(const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    void ListMovers(const std::vector<std::unique_ptr<PhysicsEntry>>& entries);
    static Slot SlotOf(const Mover& m, uint32_t order);
    void Take(const Slot& s, LayerMask mask, const Rigidbody* ignore);

    static constexpr float kCell = 8.f; // a power of two
    static constexpr int kMaxSpan = 8;  // cells per axis; larger objects are always looked at
    static constexpr size_t kBuckets = 4096;
    static constexpr size_t kMaxGatherCells = 64; // a gather over more walks every object
    bool valid_ = false;
    bool members_ = false; // movers_ lists the world's moving objects
    std::vector<Mover> movers_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> starts_; // per bucket and one past: its first slot
    std::vector<Slot> large_;      // objects over too many cells, looked at by every gather
    std::vector<uint32_t> seen_;   // per order: the gather that took it last
    uint32_t gathers_ = 0;
    std::vector<NearObject>* out_ = nullptr;
    std::vector<Hull> hulls_; // per order
    std::vector<NamedBoxPart> parts_;
    // Change stamps: per bucket, and for boxes too wide to mark cell by cell.
    uint64_t epoch_ = 1;
    uint64_t everywhere_ = 0;
    std::vector<uint64_t> changed_;
};
