#pragma once
#include <cstdint>

// A set of layers (bit n = layer n, 0..31) for ray probes, overlaps and the
// layer-collision matrix.
struct LayerMask {
    uint32_t value = 0xffffffffu;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Layer(int layer) {
        return {layer >= 0 && layer < 32 ? 1u << layer : 0u};
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
};
