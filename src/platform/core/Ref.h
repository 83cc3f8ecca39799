/*
 * Holds a slot and generation instead of a pointer and asks the registry for the object at each
 * access, so a destroyed target reads as null. Copying and assigning pass the pair through the
 * installed remap table, if there is one; a handle built from a raw pointer is not remapped.
 */
#pragma once
#include "platform/core/Object.h"
#include <cstddef>
#include <functional>
#include <type_traits>

// Generation-checked handle. Reads null once the object is destroyed. Copying a
// handle while an Instantiate is copying a tree remaps it to the copy.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) {
        // A null pointer leaves the generation at 0, which get() answers without a registry
        // lookup.
        if (p) {
            slot_ = p->SlotIndex();
            gen_ = p->SlotGeneration();
        }
    }
    // Declaring the copy operations suppresses the implicit moves, so moving a handle remaps it
    // too.
    Ref(const Ref& o) : slot_(o.slot_), gen_(o.gen_) { RemapIfCopying(); }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o)
        : slot_(o.RawSlot()), gen_(o.RawGeneration()) {
        RemapIfCopying();
    }
    Ref& operator=(const Ref& o) {
        slot_ = o.slot_;
        gen_ = o.gen_;
        RemapIfCopying();
        return *this;
    }

    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::Resolve(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Living objects are compared, not stored pairs, so handles to two different destroyed objects
    // are equal.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // Checked down-cast: null when the object is not a U.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    uint32_t RawSlot() const { return slot_; }
    uint32_t RawGeneration() const { return gen_; }

private:
    void RemapIfCopying() {
        if (gen_ == 0) return;
        // A handle whose target is not in the table keeps its pair and still names the original.
        if (auto* table = ObjectRegistry::CurrentRemap())
            ObjectRegistry::Remap(*table, slot_, gen_);
    }
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

template <class T> struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& r) const {
        return std::hash<uint64_t>()((uint64_t(r.RawGeneration()) << 32) | r.RawSlot());
    }
};
