#pragma once
#include "platform/core/Object.h"
#include <unordered_map>

// Engine-internal: the remap table Instantiate installs while it copies a tree.
namespace ObjectRegistry {
struct SlotId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};
struct RemapTable {
    std::unordered_map<uint64_t, SlotId> map; // original instance id -> copy's slot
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
