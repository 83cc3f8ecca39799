/*
 * Stores a named float on a material and, if the name is in the table, writes it to the matching
 * params_ field as well.
 */
#include "platform/render/Material.h"
#include <string_view>

namespace {
struct Named {
    std::string_view key;
    float MaterialParams::*field;
};
constexpr Named kParams[] = {{"_Glossiness", &MaterialParams::glossiness},
                             {"_Snow", &MaterialParams::snow},
                             {"_Glass", &MaterialParams::glass},
                             {"_Rotation", &MaterialParams::rotation},
                             {"_Exposure", &MaterialParams::exposure},
                             {"_Cloudiness", &MaterialParams::cloudiness},
                             {"_Stars", &MaterialParams::stars}};
} // namespace

void Material::SetFloat(const std::string& key, float v) {
    // Other names stay in the map only. Writing to `floats` directly would leave params_ behind.
    floats[key] = v;
    for (const Named& n : kParams)
        if (n.key == key) params_.*n.field = v;
}
