#pragma once
#include "content/level/LevelData.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The level loader's field readers: each checks a value's type and range in
// the type it is used in and throws Bad with the field's full path
// ("roads[0].points[3][0]") when it does not fit. Only the loader uses them.
namespace LevelData::LevelFields {
using nlohmann::json;

// Thrown inside the loader only, to unwind to the one place that reports.
struct Bad {
    std::string field, what;
};

inline std::string Field(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}
inline std::string Index(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

const json& Need(const json& j, const std::string& key, const std::string& parent);
// A number within [lo, hi]; a double that would overflow the float it becomes
// is out of range, not infinite.
float Number(const json& j, const std::string& path, float lo, float hi);
float NumberOr(const json& j, const std::string& key, float def, float lo, float hi,
               const std::string& parent);
// A whole number within [lo, hi], checked before it is narrowed to int.
int IntOr(const json& j, const std::string& key, int def, int lo, int hi,
          const std::string& parent);
std::string String(const json& j, const std::string& path);
// [x, z] or [x, y, z], with |x| <= halfX, |z| <= halfZ and |y| <= kMaxHeight.
Vector3 Point(const json& j, const std::string& path, float halfX, float halfZ);
// [width, depth], each positive and at most maxX / maxZ.
Vector2 Size(const json& j, const std::string& path, float maxX, float maxZ);
// The value itself, which must be a list of at most maxItems entries.
const json& ListValue(const json& j, const std::string& path, size_t maxItems);

template <class T, class F>
std::vector<T> ListAt(const json& a, const std::string& path, F read,
                      size_t maxItems = kMaxListItems) {
    const json& list = ListValue(a, path, maxItems);
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], Index(path, i)));
    return out;
}

template <class T, class F>
std::vector<T> List(const json& j, const std::string& key, const std::string& parent, F read,
                    bool required = false, size_t maxItems = kMaxListItems) {
    if (!j.contains(key)) {
        if (required) throw Bad{Field(parent, key), "is missing"};
        return {};
    }
    return ListAt<T>(j.at(key), Field(parent, key), read, maxItems);
}

} // namespace LevelData::LevelFields
