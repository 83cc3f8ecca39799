/*
 * Hashes the bounds of movable objects into cells so that a box query looks at nearby ones only.
 * Rebuild enters each object in every cell it covers, or in large_ when it covers too many; Gather
 * rebuilds if invalidated, then scans large_ and the cells under the box. The grid keeps raw proxy
 * pointers, so Invalidate has to come before the next Gather whenever an object moves or leaves.
 */
#include "platform/physics/MovingGrid.h"
#include "platform/physics/PhysicsEntry.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace {
int32_t CellOf(float v, float size) {
    // floor, not a plain cast, which would round towards zero: -4 / 8 belongs to cell -1, not 0.
    return int32_t(std::floor(v / size));
}
uint64_t Key(int32_t x, int32_t z) {
    // Going through uint32_t stops a negative z from sign-extending over x's half of the key.
    return (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
}
size_t Bucket(uint64_t key, size_t buckets) {
    return size_t((key * 0x9E3779B97F4A7C15ull) >> 40) % buckets;
}
} // namespace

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
    slots_.clear();
    large_.clear();
    heads_.assign(kBuckets, -1);
    tails_.assign(kBuckets, -1);
    uint32_t order = 0;
    for (const auto& e : entries) {
        if (!Moves(*e) || !e->object) continue;
        btBroadphaseProxy* p = e->object->getBroadphaseHandle();
        if (!p) continue;
        const int32_t x0 = CellOf(p->m_aabbMin.x(), kCell), x1 = CellOf(p->m_aabbMax.x(), kCell);
        const int32_t z0 = CellOf(p->m_aabbMin.z(), kCell), z1 = CellOf(p->m_aabbMax.z(), kCell);
        // An object over cells 0 to 7 is still sorted, with at most 64 slots; one reaching from 0
        // to 8 goes to large_.
        if (x1 - x0 >= kMaxSpan || z1 - z0 >= kMaxSpan) {
            large_.emplace_back(order++, p);
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) Put(Key(x, z), order, p);
        ++order;
    }
    // Old marks may stay although the orders now mean other objects: each gather compares against
    // a new number.
    if (seen_.size() < order) seen_.resize(order, 0);
    valid_ = true;
}

void MovingGrid::Take(uint32_t order, btBroadphaseProxy* proxy) {
    // An object filed under several cells is met several times but taken once.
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
                // Different cells can share a bucket, so the full key is compared. The bounds test
                // is needed as well, since sharing a cell does not mean touching the box.
                if (slot.cell == key && meets(slot.proxy)) Take(slot.order, slot.proxy);
            }
        }
    out_ = nullptr;
}
