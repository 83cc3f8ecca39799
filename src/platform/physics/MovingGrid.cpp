/*
 * Keeps the bounds of moving physics objects in a hashed grid over x and z, so that queries look
 * at nearby objects and callers can ask whether a region has changed. Rebuild reads the bounds
 * from the broadphase, stamps the cells of what moved and lays the objects out by bucket; Mark,
 * ChangedSince and Gather run it first when the grid is not valid. Gather lists the objects near a
 * box, and their order numbers then lead Parts to their boxes. Epoch numbers tie it together, for
 * change stamps and for the age of cached boxes alike.
 */
#include "platform/physics/MovingGrid.h"
#include "platform/physics/BoxPart.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/Rigidbody.h"
#include <algorithm>
#include <array>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <limits>

namespace {
// floor(v / size), exact for a power-of-two size, by truncation (cheaper
// than the library floor); held within a billion cells, NaN at the low end.
int32_t CellOf(float v, float size) {
    float c = v * (1.f / size);
    if (!(c > -1e9f))
        c = -1e9f;
    else if (c > 1e9f)
        c = 1e9f;
    const int32_t i = int32_t(c);
    // Truncation goes towards zero, so a negative fraction needs one less: -0.5 truncates to 0 and
    // becomes -1, while -2.0 stays -2.
    return i - int32_t(c < float(i));
}
uint64_t Key(int32_t x, int32_t z) {
    // Going through uint32_t keeps a negative z from spreading its sign bits over the half that
    // holds x.
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
}
size_t Bucket(uint64_t key, size_t buckets) {
    // Different cells may share a bucket. That costs extra bounds tests in Gather and can make
    // ChangedSince report a change that happened elsewhere, but it loses nothing.
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) % buckets;
}
// The cells over the box when it spans fewer than `span` per axis; false for
// wider or non-finite boxes.
bool CellsOf(Vector3 lo, Vector3 hi, float size, int span, int32_t& x0, int32_t& x1, int32_t& z0,
             int32_t& z1) {
    const float reach = size * float(span - 1);
    // A box shorter than span - 1 cells touches at most span of them: with span 4 and size 8,
    // anything under 24 wide. The comparison is written negated so that NaN also ends up refused.
    if (!(hi.x - lo.x < reach && hi.z - lo.z < reach) || !std::isfinite(lo.x) ||
        !std::isfinite(lo.z) || std::fabs(lo.x) > 1e9f || std::fabs(lo.z) > 1e9f)
        return false;
    x0 = CellOf(lo.x, size), x1 = CellOf(hi.x, size);
    z0 = CellOf(lo.z, size), z1 = CellOf(hi.z, size);
    return true;
}
} // namespace

MovingGrid::MovingGrid() {
    // starts_ has one entry more than there are buckets, so bucket b's slots run from starts_[b]
    // up to starts_[b + 1], the last bucket included.
    changed_.assign(kBuckets, 0);
    starts_.assign(kBuckets + 1, 0);
    slots_.reserve(1024);
    movers_.reserve(256);
    seen_.reserve(256);
    hulls_.reserve(256);
    parts_.reserve(512);
    large_.reserve(16);
}
MovingGrid::~MovingGrid() = default;

bool MovingGrid::Moves(const PhysicsEntry& e) {
    // A trigger counts as moving only when it belongs to a body.
    return e.type == PhysicsEntry::Type::Body ||
           (e.type == PhysicsEntry::Type::Trigger && e.rigidbody != nullptr);
}

void MovingGrid::ListMovers(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    movers_.clear();
    for (const auto& e : entries) {
        if (!Moves(*e) || !e->object) continue;
        btBroadphaseProxy* p = e->object->getBroadphaseHandle();
        if (!p) continue;
        movers_.push_back({p, e->object.get(), e.get(), e->rigidbody, e->gridLo, e->gridHi, 0,
                           e->type == PhysicsEntry::Type::Trigger});
        if (!e->gridNoted) { // never noted: differs from any bounds
            constexpr float inf = std::numeric_limits<float>::infinity();
            // Inverted infinite bounds equal no real box, so the next comparison in Rebuild treats
            // the object as moved and notes its place.
            movers_.back().lo = Vector3(inf);
            movers_.back().hi = Vector3(-inf);
        }
    }
    // Both are indexed by a mover's place in the list and never shrink here.
    if (seen_.size() < movers_.size()) seen_.resize(movers_.size(), 0);
    if (hulls_.size() < movers_.size()) hulls_.resize(movers_.size());
    members_ = true;
}

MovingGrid::Slot MovingGrid::SlotOf(const Mover& m, uint32_t order) {
    return {m.lo, m.hi, m.layers, order, m.trigger, m.body, m.object};
}

void MovingGrid::Rebuild(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    if (changed_.empty()) changed_.assign(kBuckets, 0);
    if (!members_) ListMovers(entries);
    large_.clear();
    parts_.clear();
    // Slots are laid out by bucket: counted, then placed.
    std::fill(starts_.begin(), starts_.end(), 0);
    // Counting and placing go through this same walk and must visit the same cells, or slots would
    // be written outside their bucket. For an object too wide it calls nothing and returns false,
    // which sends the object to large_.
    auto cells = [&](const Mover& m, auto&& fn) {
        const int32_t x0 = CellOf(m.lo.x, kCell), x1 = CellOf(m.hi.x, kCell);
        const int32_t z0 = CellOf(m.lo.z, kCell), z1 = CellOf(m.hi.z, kCell);
        if (x1 - x0 >= kMaxSpan || z1 - z0 >= kMaxSpan) return false;
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) fn(Key(x, z));
        return true;
    };
    // The bounds and records are read ahead: the walk waits on memory, not
    // on work.
    constexpr uint32_t kAhead = 8;
    for (uint32_t order = 0; order < uint32_t(movers_.size()); ++order) {
        if (order + kAhead < movers_.size()) {
            const Mover& next = movers_[order + kAhead];
            __builtin_prefetch(&next.proxy->m_aabbMin);
            __builtin_prefetch(&next.entry->colliderLayers);
        }
        Mover& m = movers_[order];
        const btBroadphaseProxy* p = m.proxy;
        const Vector3 lo(p->m_aabbMin.x(), p->m_aabbMin.y(), p->m_aabbMin.z());
        const Vector3 hi(p->m_aabbMax.x(), p->m_aabbMax.y(), p->m_aabbMax.z());
        PhysicsEntry& e = *m.entry;
        m.layers = e.colliderLayers; // as of the last step, when the world notes them
        // An object at rest stamps no cells, so regions around it stay unchanged for ChangedSince.
        if (lo != m.lo || hi != m.hi) {
            // Where it was and where it is; one box for a short move.
            const Vector3 from = glm::min(lo, e.gridLo), to = glm::max(hi, e.gridHi);
            if (e.gridNoted && glm::all(glm::lessThan(to - from, Vector3(2.f * kCell)))) {
                Touch(from, to);
            } else {
                // The old place is stamped as well as the new one: a region the object has left
                // has changed too.
                if (e.gridNoted) Touch(e.gridLo, e.gridHi);
                Touch(lo, hi);
            }
            e.gridNoted = true;
            m.lo = e.gridLo = lo;
            m.hi = e.gridHi = hi;
        }
        // Counts go one entry up, so the running sum below turns them into starts: counts 2, 0, 3
        // become 0, 2, 2, 5. Placing moves these to 2, 2, 5, 5, and the shift brings back 0, 2, 2,
        // 5.
        if (!cells(m, [&](uint64_t key) { ++starts_[Bucket(key, kBuckets) + 1]; }))
            large_.push_back(SlotOf(m, order));
    }
    for (size_t b = 0; b < kBuckets; ++b) starts_[b + 1] += starts_[b];
    slots_.resize(starts_[kBuckets]);
    // Each bucket's start is its cursor while placing, which leaves it at
    // the bucket's end; shifted back after.
    for (uint32_t order = 0; order < uint32_t(movers_.size()); ++order) {
        const Mover& m = movers_[order];
        const Slot slot = SlotOf(m, order);
        cells(m, [&](uint64_t key) { slots_[starts_[Bucket(key, kBuckets)]++] = slot; });
    }
    for (size_t b = kBuckets; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
    ++epoch_; // the changes marked since the last rebuild now count
    valid_ = true;
}

void MovingGrid::Touch(Vector3 lo, Vector3 hi) {
    if (changed_.empty()) changed_.assign(kBuckets, 0);
    // Stamped one ahead of the current epoch, so a change counts as newer than the marks handed
    // out so far. At epoch 5 the stamp is 6: a mark of 5 sees it, while a mark taken after the
    // next rebuild is 6 and does not.
    const uint64_t stamp = epoch_ + 1;
    int32_t x0, x1, z0, z1;
    if (!CellsOf(lo, hi, kCell, kMaxSpan, x0, x1, z0, z1)) {
        // Too many cells to stamp one by one, so the change counts for the whole world and older
        // marks see it in any region.
        everywhere_ = stamp;
        return;
    }
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) changed_[Bucket(Key(x, z), kBuckets)] = stamp;
}

void MovingGrid::Forget(PhysicsEntry& e) {
    // An object that was never noted has left no stamp or bounds to take back.
    if (!e.gridNoted) return;
    Touch(e.gridLo, e.gridHi);
    e.gridNoted = false;
    valid_ = false;
}

uint64_t MovingGrid::Mark(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    // Rebuilding first stamps the moves made so far, so they fall under the returned mark and do
    // not show as changes after it.
    if (!valid_) Rebuild(entries);
    return epoch_;
}

bool MovingGrid::ChangedSince(const std::vector<std::unique_ptr<PhysicsEntry>>& entries, Vector3 lo,
                              Vector3 hi, uint64_t mark) {
    if (!valid_) Rebuild(entries);
    if (everywhere_ > mark) return true;
    int32_t x0, x1, z0, z1;
    // A region too wide to check by cell is reported as changed. The answer errs that way: true
    // means something may have moved, and the caller has to look again.
    if (!CellsOf(lo, hi, kCell, kMaxSpan, x0, x1, z0, z1)) return true;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z)
            if (changed_[Bucket(Key(x, z), kBuckets)] > mark) return true;
    return false;
}

void MovingGrid::Take(const Slot& s, LayerMask mask, const Rigidbody* ignore) {
    // An object over several cells turns up in several buckets; the number of the current gather
    // in seen_ lets it through once.
    if ((s.layers & mask.value) == 0 || (s.trigger && !Physics::queriesHitTriggers) ||
        (ignore && s.body == ignore) || seen_[s.order] == gathers_)
        return;
    seen_[s.order] = gathers_;
    out_->push_back({s.object, s.lo, s.hi, s.order});
}

void MovingGrid::Gather(const std::vector<std::unique_ptr<PhysicsEntry>>& entries,
                        const btVector3& lo, const btVector3& hi, LayerMask mask,
                        const Rigidbody* ignore, std::vector<NearObject>& out) {
    if (!valid_) Rebuild(entries);
    // Zero is what fresh entries of seen_ hold, so it cannot serve as a gather's number.
    if (++gathers_ == 0) { // wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        gathers_ = 1;
    }
    // Lent to Take for this call and cleared at the end; out is added to, not emptied.
    out_ = &out;
    auto meets = [&](const Slot& s) {
        return s.lo.x <= hi.x() && s.hi.x >= lo.x() && s.lo.y <= hi.y() && s.hi.y >= lo.y() &&
               s.lo.z <= hi.z() && s.hi.z >= lo.z();
    };
    // Wide objects are in no bucket, so they are tested one by one here.
    for (const Slot& s : large_)
        if (meets(s)) Take(s, mask, ignore);
    const int32_t x0 = CellOf(lo.x(), kCell), x1 = CellOf(hi.x(), kCell);
    const int32_t z0 = CellOf(lo.z(), kCell), z1 = CellOf(hi.z(), kCell);
    // Counted in 64 bits: cell numbers reach a billion either way, so the product can come to
    // about 4e18, far past 32 bits.
    const int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1);
    if (cells > int64_t(kMaxGatherCells)) {
        // A box over many cells (a long ray) looks at every moving object.
        for (uint32_t order = 0; order < uint32_t(movers_.size()); ++order) {
            // This walk meets the wide objects a second time, and seen_ keeps them from being
            // listed twice.
            const Slot s = SlotOf(movers_[order], order);
            if (meets(s)) Take(s, mask, ignore);
        }
    } else {
        // The cells' slot lists are asked for first and walked after, so
        // their reads from memory overlap.
        std::array<uint32_t, kMaxGatherCells> buckets;
        size_t n = 0;
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) {
                buckets[n] = uint32_t(Bucket(Key(x, z), kBuckets));
                __builtin_prefetch(&starts_[buckets[n++]]);
            }
        for (size_t k = 0; k < n; ++k) __builtin_prefetch(slots_.data() + starts_[buckets[k]]);
        for (size_t k = 0; k < n; ++k)
            for (uint32_t i = starts_[buckets[k]], end = starts_[buckets[k] + 1]; i < end; ++i)
                if (meets(slots_[i])) Take(slots_[i], mask, ignore);
    }
    out_ = nullptr;
}

const NamedBoxPart* MovingGrid::Parts(uint32_t order, int& count) {
    Hull& h = hulls_[order];
    // The boxes are made on the first request after a rebuild and shared by later ones. Rebuild
    // empties parts_ and raises the epoch together, so an old offset into it is not used again.
    if (h.made != epoch_) {
        h.made = epoch_;
        h.first = uint32_t(parts_.size());
        const PhysicsEntry& e = *movers_[order].entry;
        const Ref<Rigidbody> body(e.rigidbody);
        const bool boxes = ForEachBoxPart(*e.object, [&](const BoxPart& part) {
            Collider* c = e.ColliderAt(part.child);
            parts_.push_back({part, c ? c->gameObject() : nullptr, Ref<Collider>(c),
                              c ? body : Ref<Rigidbody>()});
        });
        // -1 marks a shape that is not made of boxes, so it too is examined once per epoch.
        h.count = boxes ? int(parts_.size() - h.first) : -1;
    }
    count = h.count;
    // The pointer holds until parts_ grows or is emptied, so a later call for another object may
    // invalidate it.
    return h.count >= 0 ? parts_.data() + h.first : nullptr;
}
