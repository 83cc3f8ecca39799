#include "platform/ui/Graphemes.h"
#include "platform/ui/GraphemeTable.h"
#include <algorithm>
#include <cstdint>

namespace Graphemes {
namespace {
struct CodePoint {
    uint32_t value;
    size_t length; // bytes
};

// One code point at `i`; a malformed or cut sequence yields its first byte
// alone, as U+FFFD.
CodePoint Decode(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = byte(i);
    if (c < 0x80) return {c, 1};
    size_t n = c >= 0xC2 && c < 0xE0   ? 2
               : c >= 0xE0 && c < 0xF0 ? 3
               : c >= 0xF0 && c < 0xF5 ? 4
                                       : 0;
    if (n == 0 || i + n > s.size()) return {0xFFFD, 1};
    uint32_t v = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
        v = (v << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kMin[n] || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return {0xFFFD, 1};
    return {v, n};
}

Kind KindOf(uint32_t c) {
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Kind::LV : Kind::LVT;
    const Range* end = kRanges + kRangeCount;
    const Range* r =
        std::upper_bound(kRanges, end, c, [](uint32_t v, const Range& x) { return v < x.first; });
    if (r == kRanges || c > (r - 1)->last) return Kind::Other;
    return (r - 1)->kind;
}

bool IsControl(Kind k) {
    return k == Kind::Control || k == Kind::CR || k == Kind::LF;
}

// What the rules need of the cluster so far besides the last code point.
struct Context {
    bool pictographicRun = false; // Pictographic Extend* (ZWJ)? ends the cluster
    int regionalIndicators = 0;   // trailing run of regional indicators
};

// Whether there is no break between `a` and `b` (rules GB3 to GB13).
bool Joins(Kind a, Kind b, const Context& ctx) {
    if (a == Kind::CR && b == Kind::LF) return true;
    if (IsControl(a) || IsControl(b)) return false;
    if (a == Kind::L && (b == Kind::L || b == Kind::V || b == Kind::LV || b == Kind::LVT))
        return true;
    if ((a == Kind::LV || a == Kind::V) && (b == Kind::V || b == Kind::T)) return true;
    if ((a == Kind::LVT || a == Kind::T) && b == Kind::T) return true;
    if (b == Kind::Extend || b == Kind::ZWJ || b == Kind::SpacingMark) return true;
    if (a == Kind::Prepend) return true;
    if (a == Kind::ZWJ && b == Kind::Pictographic && ctx.pictographicRun) return true;
    if (a == Kind::RegionalIndicator && b == Kind::RegionalIndicator)
        return ctx.regionalIndicators % 2 == 1;
    return false;
}

void Advance(Context& ctx, Kind k) {
    ctx.pictographicRun =
        k == Kind::Pictographic || (ctx.pictographicRun && (k == Kind::Extend || k == Kind::ZWJ));
    ctx.regionalIndicators = k == Kind::RegionalIndicator ? ctx.regionalIndicators + 1 : 0;
}

// The end of the cluster that starts at `start`.
size_t ClusterEnd(std::string_view s, size_t start) {
    if (start >= s.size()) return s.size();
    CodePoint cp = Decode(s, start);
    Kind prev = KindOf(cp.value);
    Context ctx;
    Advance(ctx, prev);
    size_t i = start + cp.length;
    while (i < s.size()) {
        cp = Decode(s, i);
        const Kind k = KindOf(cp.value);
        if (!Joins(prev, k, ctx)) break;
        Advance(ctx, k);
        prev = k;
        i += cp.length;
    }
    return i;
}
} // namespace

size_t Next(std::string_view text, size_t offset) {
    // Boundaries are found from the start: a flag's or an emoji sequence's
    // state depends on what comes before the offset.
    size_t at = 0;
    while (at <= offset && at < text.size()) at = ClusterEnd(text, at);
    return std::min(at, text.size());
}

size_t Previous(std::string_view text, size_t offset) {
    size_t at = 0, before = 0;
    while (at < text.size()) {
        size_t end = ClusterEnd(text, at);
        if (end >= offset) break;
        before = at = end;
    }
    return std::min(before, offset);
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at = ClusterEnd(text, at)) ++n;
    return n;
}

size_t Prefix(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) at = ClusterEnd(text, at);
    return at;
}
} // namespace Graphemes
