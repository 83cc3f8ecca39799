#pragma once
#include "platform/core/Object.h"
#include <utility>
#include <vector>

// Engine-internal: the remap table Instantiate installs while it copies a tree.
namespace ObjectRegistry {
struct SlotId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};
// Original instance id -> the copy's slot, sorted by id once filled; its
// buffer is reused by the next copy.
struct RemapTable {
    std::vector<std::pair<uint64_t, SlotId>> entries;
    void Add(uint64_t original, SlotId copy) { entries.push_back({original, copy}); }
    void Seal();
    const SlotId* Find(uint64_t original) const;
    SlotId* Find(uint64_t original);
};
class RemapScope {
public:
    explicit RemapScope(const RemapTable& table);
    ~RemapScope();

private:
    const RemapTable* previous_;
};
// Reserve a slot now so handles can point at an object constructed later.
SlotId ReserveSlot();
void UseReservedSlotForNextObject(SlotId id);
void ReleaseReservedSlot(SlotId id);
} // namespace ObjectRegistry
