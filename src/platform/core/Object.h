#pragma once
#include <cstdint>
#include <string>

// Base of everything a handle can name: game objects, transforms, components.
// Each object owns a registry slot; handles store (slot, generation) and read
// null once the object is gone, so nothing can dangle.
class Object {
public:
    Object();
    Object(const Object&); // a copy gets a slot of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }
    uint64_t InstanceId() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    friend class InstancePool;
    // A recycled object starts a new life: same slot, next generation, so
    // every handle to its old life reads null.
    void Renew();

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The table behind handles. Main thread only.
namespace ObjectRegistry {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The slot table as handles read it, kept current as it grows: resolving a
// handle is the hottest read of a frame, so it is inline.
extern const Slot* slotTable;
extern uint32_t slotCount;
inline Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount) return nullptr;
    const Slot& s = slotTable[slot];
    return s.generation == generation ? s.object : nullptr;
}
size_t LiveCount();

// Used by Instantiate: while a remap table is installed, copying a handle that
// names an object inside the copied tree yields a handle to its copy.
struct RemapTable;
const RemapTable* CurrentRemap();
bool Remap(const RemapTable& table, uint32_t& slot, uint32_t& generation);
} // namespace ObjectRegistry
