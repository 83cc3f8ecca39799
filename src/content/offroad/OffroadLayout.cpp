/*
 * Holds the river's course as a formula, and the fields and woods as constant tables that are
 * built on the first call and handed out by reference.
 */
#include "content/offroad/OffroadLayout.h"

namespace OffroadLayout {

float RiverX(float z) {
    // The two sines add at most 45 + 20 m, so the centre stays between x = 85 and x = 215.
    return 150.f + 45.f * std::sin(z / 160.f) + 20.f * std::sin(z / 63.f + 1.f);
}

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {{-470, -500}, {120, 90}, 0}, {{-340, -520}, {110, 80}, 1}, {{-200, -470}, {100, 120}, 0},
        {{-520, -300}, {80, 110}, 2}, {{-200, -230}, {90, 70}, 1},  {{-560, 0}, {90, 120}, 0},
    };
    return fields;
}

const std::vector<Wood>& Woods() {
    static const std::vector<Wood> woods = {
        {{-10, 470}, 170, 420},  {{200, 620}, 110, 160},   {{-250, 420}, 90, 110},
        {{520, -480}, 160, 280}, {{-620, -620}, 100, 120}, {{640, 120}, 90, 90},
        {{330, -120}, 60, 50},
    };
    return woods;
}
} // namespace OffroadLayout
