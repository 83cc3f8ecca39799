#include "platform/physics/MovingGrid.h"
#include "platform/physics/PhysicsEntry.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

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
    seen_.reserve(256);
    large_.reserve(16);
}

bool MovingGrid::Moves(const PhysicsEntry& e) {
    return e.type == PhysicsEntry::Type::Body ||
           (e.type == PhysicsEntry::Type::Trigger && e.rigidbody != nullptr);
}

void MovingGrid::Put(uint64_t cell, uint32_t order, btBroadphaseProxy* proxy) {
    const int32_t index = int32_t(slots_.size());
    slots_.push_back({cell, order, -1, proxy});
    const size_t b = Bucket(cell, kBuckets);
    if (tails_[b] < 0)
        heads_[b] = index;
    else
        slots_[size_t(tails_[b])].next = index;
    tails_[b] = index;
}

void MovingGrid::Rebuild(const std::vector<std::unique_ptr<PhysicsEntry>>& entries) {
    if (changed_.empty()) changed_.assign(kBuckets, 0);
    slots_.clear();
    large_.clear();
    heads_.assign(kBuckets, -1);
    tails_.assign(kBuckets, -1);
    uint32_t order = 0;
    for (const auto& e : entries) {
        if (!Moves(*e) || !e->object) continue;
        btBroadphaseProxy* p = e->object->getBroadphaseHandle();
        if (!p) continue;
        const Vector3 lo(p->m_aabbMin.x(), p->m_aabbMin.y(), p->m_aabbMin.z());
        const Vector3 hi(p->m_aabbMax.x(), p->m_aabbMax.y(), p->m_aabbMax.z());
        if (!e->gridNoted || lo != e->gridLo || hi != e->gridHi) {
            // Where it was and where it is; one box for a short move.
            const Vector3 from = glm::min(lo, e->gridLo), to = glm::max(hi, e->gridHi);
            if (e->gridNoted && glm::all(glm::lessThan(to - from, Vector3(2.f * kCell)))) {
                Touch(from, to);
            } else {
                if (e->gridNoted) Touch(e->gridLo, e->gridHi);
                Touch(lo, hi);
            }
            e->gridNoted = true;
            e->gridLo = lo;
            e->gridHi = hi;
        }
        const int32_t x0 = CellOf(p->m_aabbMin.x(), kCell), x1 = CellOf(p->m_aabbMax.x(), kCell);
        const int32_t z0 = CellOf(p->m_aabbMin.z(), kCell), z1 = CellOf(p->m_aabbMax.z(), kCell);
        if (x1 - x0 >= kMaxSpan || z1 - z0 >= kMaxSpan) {
            large_.emplace_back(order++, p);
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) Put(Key(x, z), order, p);
        ++order;
    }
    if (seen_.size() < order) seen_.resize(order, 0);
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

void MovingGrid::Take(uint32_t order, btBroadphaseProxy* proxy) {
    if (seen_[order] == gathers_) return;
    seen_[order] = gathers_;
    out_->push_back(proxy);
}

void MovingGrid::Gather(const std::vector<std::unique_ptr<PhysicsEntry>>& entries,
                        const btVector3& lo, const btVector3& hi,
                        std::vector<btBroadphaseProxy*>& out) {
    if (!valid_) Rebuild(entries);
    if (++gathers_ == 0) { // wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        gathers_ = 1;
    }
    out_ = &out;
    auto meets = [&](const btBroadphaseProxy* p) {
        return p->m_aabbMin.x() <= hi.x() && p->m_aabbMax.x() >= lo.x() &&
               p->m_aabbMin.y() <= hi.y() && p->m_aabbMax.y() >= lo.y() &&
               p->m_aabbMin.z() <= hi.z() && p->m_aabbMax.z() >= lo.z();
    };
    for (const auto& [order, p] : large_)
        if (meets(p)) Take(order, p);
    const int32_t x0 = CellOf(lo.x(), kCell), x1 = CellOf(hi.x(), kCell);
    const int32_t z0 = CellOf(lo.z(), kCell), z1 = CellOf(hi.z(), kCell);
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) {
            const uint64_t key = Key(x, z);
            for (int32_t i = heads_[Bucket(key, kBuckets)]; i >= 0; i = slots_[size_t(i)].next) {
                const Slot& slot = slots_[size_t(i)];
                if (slot.cell == key && meets(slot.proxy)) Take(slot.order, slot.proxy);
            }
        }
    out_ = nullptr;
}
