#pragma once
#include <cstdint>

// The grapheme-cluster break property of code points (Unicode's text
// segmentation), as sorted ranges; code points in no range are Other.
namespace Graphemes {
enum class Kind : uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    Pictographic, // Extended_Pictographic, otherwise Other
};
struct Range {
    uint32_t first, last;
    Kind kind;
};
extern const Range kRanges[];
extern const int kRangeCount;
} // namespace Graphemes
