/*
 * Ties each mode name to its own set of keys, so callers need not pick keys by hand.
 */
#include "app/SavedState.h"

namespace SavedState {
namespace {
// Fields are filled by position, and swapping the two IntKey references after the name would still
// compile.
const ModeKeys kModes[] = {
    {"CityMode", LevelIndexCityMode, LevelUnlockedCityMode, BuyLevelCityMode,
     intoFirstLevelCityMode},
    {"Offroad", LevelIndexOffroad, LevelUnlockedOffroadMode, BuyLevelOffroadMode,
     intoFirstLevelOffroadMode},
    {"Highway", LevelIndexHighway, LevelUnlockedHighwayMode, BuyLevelHighwayMode,
     intoFirstLevelHighwayMode},
};
} // namespace

const ModeKeys* ForMode(std::string_view modeName) {
    for (const ModeKeys& m : kModes)
        if (m.modeName == modeName) return &m;
    return nullptr;
}
} // namespace SavedState
