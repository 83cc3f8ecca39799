/*
 * Turns single JSON values into checked C++ values for the level loader. A reader tests the JSON
 * type first, then the range or size, and throws Bad with the field's path, so its caller can use
 * the result without a second check. Point and Size are built on Number and hand it an indexed
 * path, so the message points at one coordinate.
 */
#include "content/level/LevelFields.h"
#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace LevelData::LevelFields {
namespace {
std::string Text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

[[noreturn]] void OutOfRange(const std::string& path, double lo, double hi) {
    throw Bad{path, "must be between " + Text(lo) + " and " + Text(hi)};
}
} // namespace

const json& Need(const json& j, const std::string& key, const std::string& parent) {
    if (!j.is_object()) throw Bad{parent, "must be an object"};
    if (!j.contains(key)) throw Bad{Field(parent, key), "is missing"};
    return j.at(key);
}

float Number(const json& j, const std::string& path, float lo, float hi) {
    if (!j.is_number()) throw Bad{path, "must be a number"};
    const double v = j.get<double>();
    // Phrased as "not inside", so that a NaN, which fails both comparisons, is refused as well.
    if (!(v >= double(lo) && v <= double(hi))) OutOfRange(path, lo, hi);
    return float(v);
}

float NumberOr(const json& j, const std::string& key, float def, float lo, float hi,
               const std::string& parent) {
    // The default is returned unchecked. A key holding null counts as present and fails in Number.
    return j.contains(key) ? Number(j.at(key), Field(parent, key), lo, hi) : def;
}

int IntOr(const json& j, const std::string& key, int def, int lo, int hi,
          const std::string& parent) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    const std::string path = Field(parent, key);
    if (!v.is_number_integer()) throw Bad{path, "must be a whole number"};
    // Compared before narrowing: 4294967297 must not wrap round to 1, nor a
    // value past INT64_MAX to a negative one.
    std::int64_t i = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        // max(hi, 0) keeps a negative hi from becoming a huge unsigned limit. Once past this line
        // u is at most INT_MAX, so the cast to int64 keeps its value.
        if (u > std::uint64_t(std::max(hi, 0))) OutOfRange(path, lo, hi);
        i = std::int64_t(u);
    } else {
        i = v.get<std::int64_t>();
    }
    if (i < lo || i > hi) OutOfRange(path, lo, hi);
    return int(i);
}

std::string String(const json& j, const std::string& path) {
    if (!j.is_string()) throw Bad{path, "must be a string"};
    return j.get<std::string>();
}

Vector3 Point(const json& j, const std::string& path, float halfX, float halfZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw Bad{path, "must be [x, z] or [x, y, z]"};
    const float x = Number(j[0], Index(path, 0), -halfX, halfX);
    // In the short form z sits at index 1, and y is 0.
    if (j.size() == 2) return {x, 0.f, Number(j[1], Index(path, 1), -halfZ, halfZ)};
    return {x, Number(j[1], Index(path, 1), -kMaxHeight, kMaxHeight),
            Number(j[2], Index(path, 2), -halfZ, halfZ)};
}

Vector2 Size(const json& j, const std::string& path, float maxX, float maxZ) {
    if (!j.is_array() || j.size() != 2) throw Bad{path, "must be [width, depth]"};
    Vector2 s(Number(j[0], Index(path, 0), 0.f, maxX), Number(j[1], Index(path, 1), 0.f, maxZ));
    // Number lets 0 through as its lower bound, so a zero side is refused here.
    if (s.x <= 0 || s.y <= 0) throw Bad{path, "must be positive"};
    return s;
}

const json& ListValue(const json& j, const std::string& path, size_t maxItems) {
    if (!j.is_array()) throw Bad{path, "must be a list"};
    if (j.size() > maxItems)
        throw Bad{path, "has more than " + std::to_string(maxItems) + " entries"};
    // This is the caller's own value, valid only as long as j lives.
    return j;
}

} // namespace LevelData::LevelFields
