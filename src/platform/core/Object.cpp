/*
 * Keeps the table that lets a handle tell a live object from one that is gone. Constructing an
 * Object claims a slot; destroying it advances the slot's generation and queues the slot for
 * reuse, so older (slot, generation) pairs stop matching. For tree copies, slots are reserved
 * ahead, paired with the original ids in a sorted table and looked up through whichever table a
 * RemapScope has installed.
 */
#include "platform/core/Object.h"
#include "platform/core/ObjectRemap.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace ObjectRegistry {
const Slot* slotTable = nullptr;
uint32_t slotCount = 0;
} // namespace ObjectRegistry

namespace {
using ObjectRegistry::Slot;
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1); // slot 0 is never used
    return slots;
}
// A new slot at the end; the handles' view of the table follows the move.
uint32_t GrowSlots() {
    auto& slots = Slots();
    slots.push_back({});
    ObjectRegistry::slotTable = slots.data();
    ObjectRegistry::slotCount = uint32_t(slots.size());
    return uint32_t(slots.size() - 1);
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t liveCount = 0;
const ObjectRegistry::RemapTable* currentRemap = nullptr;
// A slot reserved by Instantiate for the next object constructed.
uint32_t reservedSlot = 0;

// A reserved slot is used once and then cleared. Otherwise the most recently freed slot is taken
// before the table grows.
uint32_t TakeSlot() {
    if (reservedSlot) {
        uint32_t s = reservedSlot;
        reservedSlot = 0;
        return s;
    }
    auto& free = FreeSlots();
    if (!free.empty()) {
        uint32_t s = free.back();
        free.pop_back();
        return s;
    }
    return GrowSlots();
}
} // namespace

Object::Object() {
    slot_ = TakeSlot();
    // Looked up after TakeSlot, because growing the table can move the slots and leave an earlier
    // reference dangling.
    auto& s = Slots()[slot_];
    s.object = this;
    generation_ = s.generation;
    ++liveCount;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    auto& s = Slots()[slot_];
    s.object = nullptr;
    // A wrapped counter skips 0, so a default SlotId, whose generation is 0, matches no slot.
    if (++s.generation == 0) s.generation = 1;
    FreeSlots().push_back(slot_);
    --liveCount;
}

void Object::Renew() {
    auto& s = Slots()[slot_];
    if (++s.generation == 0) s.generation = 1;
    generation_ = s.generation;
}

namespace ObjectRegistry {
size_t LiveCount() {
    return liveCount;
}

const RemapTable* CurrentRemap() {
    return currentRemap;
}

void RemapTable::Seal() {
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

SlotId* RemapTable::Find(uint64_t original) {
    return const_cast<SlotId*>(std::as_const(*this).Find(original));
}

const SlotId* RemapTable::Find(uint64_t original) const {
    // A binary search, so Seal must run after the last Add and before the first lookup.
    auto it = std::lower_bound(entries.begin(), entries.end(), original,
                               [](const auto& e, uint64_t key) { return e.first < key; });
    return it != entries.end() && it->first == original ? &it->second : nullptr;
}

bool Remap(const RemapTable& table, uint32_t& slot, uint32_t& generation) {
    // The key has the layout of Object::InstanceId: slot 5 at generation 2 gives (2 << 32) | 5 =
    // 8589934597. On a miss the caller's slot and generation stay as they were.
    const SlotId* copy = table.Find((uint64_t(generation) << 32) | slot);
    if (!copy) return false;
    slot = copy->slot;
    generation = copy->generation;
    return true;
}

// Keeps a pointer to the table, which must outlive the scope. Saving the previous one lets scopes
// nest, provided they end in reverse order.
RemapScope::RemapScope(const RemapTable& table) : previous_(currentRemap) {
    currentRemap = &table;
}
RemapScope::~RemapScope() {
    currentRemap = previous_;
}

SlotId ReserveSlot() {
    uint32_t s;
    auto& free = FreeSlots();
    if (!free.empty()) {
        s = free.back();
        free.pop_back();
    } else {
        s = GrowSlots();
    }
    return {s, Slots()[s].generation};
}

void UseReservedSlotForNextObject(SlotId id) {
    reservedSlot = id.slot;
}

void ReleaseReservedSlot(SlotId id) {
    if (Slots()[id.slot].object == nullptr) FreeSlots().push_back(id.slot);
}
} // namespace ObjectRegistry
