#include "platform/physics/MovingGrid.h"
#include "platform/physics/PhysicsEntry.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <limits>

namespace {
int32_t CellOf(float v, float size) {
    return int32_t(std::floor(v * (1.f / size))); // exact: the cell size is a power of two
}
uint64_t Key(int32_t x, int32_t z) {
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
}
size_t Bucket(uint64_t key, size_t buckets) {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) % buckets;
}
// The cells over the box when it spans fewer than `span` per axis; false for
// wider or non-finite boxes.
bool CellsOf(Vector3 lo, Vector3 hi, float size, int span, int32_t& x0, int32_t& x1, int32_t& z0,
             int32_t& z1) {
    const float reach = size * float(span - 1);
    if (!(hi.x - lo.x < reach && hi.z - lo.z < reach) || !std::isfinite(lo.x) ||
        !std::isfinite(lo.z) || std::fabs(lo.x) > 1e9f || std::fabs(lo.z) > 1e9f)
        return false;
    x0 = CellOf(lo.x, size), x1 = CellOf(hi.x, size);
    z0 = CellOf(lo.z, size), z1 = CellOf(hi.z, size);
    return true;
}
} // namespace

MovingGrid::MovingGrid() {
    changed_.assign(kBuckets, 0);
    heads_.assign(kBuckets, -1);
    tails_.assign(kBuckets, -1);
    slots_.reserve(1024);
    movers_.reserve(256);
    seen_.reserve(256);
    large_.reserve(16);
}

bool MovingGrid::Moves(const PhysicsEntry& e) {
    return e.type == PhysicsEntry::Type::Body ||
           (e.type == PhysicsEntry::Type::Trigger && e.rigidbody != nullptr);
}

void MovingGrid::Put(uint64_t cell, uint32_t order) {
    const int32_t index = int32_t(slots_.size());
    slots_.push_back({cell, order, -1});
    const size_t b = Bucket(cell, kBuckets);
    if (tails_[b] < 0)
        heads_[b] = index;
    else
        slots_[size_t(tails_[b])].next = index;
    tails_[b] = index;
}

void MovingGrid::ListMovers(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    movers_.clear();
    for (const auto& e : entries) {
        if (!Moves(*e) || !e->object) continue;
        btBroadphaseProxy* p = e->object->getBroadphaseHandle();
        if (!p) continue;
        movers_.push_back({p, e.get(), e->rigidbody, e->gridLo, e->gridHi});
        if (!e->gridNoted) { // never noted: differs from any bounds
            constexpr float inf = std::numeric_limits<float>::infinity();
            movers_.back().lo = Vector3(inf);
            movers_.back().hi = Vector3(-inf);
        }
    }
    if (seen_.size() < movers_.size()) seen_.resize(movers_.size(), 0);
    members_ = true;
}

void MovingGrid::Rebuild(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    if (changed_.empty()) changed_.assign(kBuckets, 0);
    if (!members_) ListMovers(entries);
    slots_.clear();
    large_.clear();
    heads_.assign(kBuckets, -1);
    tails_.assign(kBuckets, -1);
    for (uint32_t order = 0; order < uint32_t(movers_.size()); ++order) {
        Mover& m = movers_[order];
        const btBroadphaseProxy* p = m.proxy;
        const Vector3 lo(p->m_aabbMin.x(), p->m_aabbMin.y(), p->m_aabbMin.z());
        const Vector3 hi(p->m_aabbMax.x(), p->m_aabbMax.y(), p->m_aabbMax.z());
        if (lo != m.lo || hi != m.hi) {
            PhysicsEntry& e = *m.entry;
            // Where it was and where it is; one box for a short move.
            const Vector3 from = glm::min(lo, e.gridLo), to = glm::max(hi, e.gridHi);
            if (e.gridNoted && glm::all(glm::lessThan(to - from, Vector3(2.f * kCell)))) {
                Touch(from, to);
            } else {
                if (e.gridNoted) Touch(e.gridLo, e.gridHi);
                Touch(lo, hi);
            }
            e.gridNoted = true;
            m.lo = e.gridLo = lo;
            m.hi = e.gridHi = hi;
        }
        const int32_t x0 = CellOf(lo.x, kCell), x1 = CellOf(hi.x, kCell);
        const int32_t z0 = CellOf(lo.z, kCell), z1 = CellOf(hi.z, kCell);
        if (x1 - x0 >= kMaxSpan || z1 - z0 >= kMaxSpan) {
            large_.push_back(order);
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) Put(Key(x, z), order);
    }
    ++epoch_; // the changes marked since the last rebuild now count
    valid_ = true;
}

void MovingGrid::Touch(Vector3 lo, Vector3 hi) {
    if (changed_.empty()) changed_.assign(kBuckets, 0);
    const uint64_t stamp = epoch_ + 1;
    int32_t x0, x1, z0, z1;
    if (!CellsOf(lo, hi, kCell, kMaxSpan, x0, x1, z0, z1)) {
        everywhere_ = stamp;
        return;
    }
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) changed_[Bucket(Key(x, z), kBuckets)] = stamp;
}

void MovingGrid::Forget(PhysicsEntry& e) {
    if (!e.gridNoted) return;
    Touch(e.gridLo, e.gridHi);
    e.gridNoted = false;
    valid_ = false;
}

uint64_t MovingGrid::Mark(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    if (!valid_) Rebuild(entries);
    return epoch_;
}

bool MovingGrid::ChangedSince(const std::vector<std::unique_ptr<PhysicsEntry>>& entries, Vector3 lo,
                              Vector3 hi, uint64_t mark) {
    if (!valid_) Rebuild(entries);
    if (everywhere_ > mark) return true;
    int32_t x0, x1, z0, z1;
    if (!CellsOf(lo, hi, kCell, kMaxSpan, x0, x1, z0, z1)) return true;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z)
            if (changed_[Bucket(Key(x, z), kBuckets)] > mark) return true;
    return false;
}

void MovingGrid::Take(uint32_t order) {
    if (seen_[order] == gathers_) return;
    seen_[order] = gathers_;
    const Mover& m = movers_[order];
    out_->push_back({m.proxy, m.lo, m.hi});
}

void MovingGrid::Gather(const std::vector<std::unique_ptr<PhysicsEntry>>& entries,
                        const btVector3& lo, const btVector3& hi, const Rigidbody* ignore,
                        std::vector<NearObject>& out) {
    if (!valid_) Rebuild(entries);
    if (++gathers_ == 0) { // wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        gathers_ = 1;
    }
    out_ = &out;
    auto meets = [&](const Mover& m) {
        return m.lo.x <= hi.x() && m.hi.x >= lo.x() && m.lo.y <= hi.y() && m.hi.y >= lo.y() &&
               m.lo.z <= hi.z() && m.hi.z >= lo.z() && (!ignore || m.body != ignore);
    };
    for (uint32_t order : large_)
        if (meets(movers_[order])) Take(order);
    const int32_t x0 = CellOf(lo.x(), kCell), x1 = CellOf(hi.x(), kCell);
    const int32_t z0 = CellOf(lo.z(), kCell), z1 = CellOf(hi.z(), kCell);
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) {
            const uint64_t key = Key(x, z);
            for (int32_t i = heads_[Bucket(key, kBuckets)]; i >= 0; i = slots_[size_t(i)].next) {
                const Slot& slot = slots_[size_t(i)];
                if (slot.cell == key && meets(movers_[slot.order])) Take(slot.order);
            }
        }
    out_ = nullptr;
}
