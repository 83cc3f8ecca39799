/*
 * Describes the game modes as rows of data, so that callers can ask a row for scenes, keys and log
 * texts instead of branching on the mode. Lookups by enum value or by name search the same static
 * rows. The chosen mode is saved under its name and turned back into an enum value when read.
 */
#include "app/ModeTable.h"
#include "app/SceneCatalogue.h"

namespace {
using namespace SavedState;

// Built on first use: the rows refer to the saved-state catalogue's keys.
const std::vector<ModeRow>& Rows() {
    // Fields a row leaves out keep the defaults of ModeRow. The result of ForMode is dereferenced
    // at once, so its name must be one the saved-state catalogue knows.
    static const std::vector<ModeRow> rows = {
        {.mode = GameMode::City,
         .keys = *ForMode("CityMode"),
         .title = "City",
         .menuButton = "CityMode",
         .scene = SceneCatalogue::GamePlayCity,
         .startLog = "Vehicle Is In City Mode",
         .logsFailure = true,
         .failRewardAdvances = true,
         .thirdLegs = {{4, "ActiveNextArrowsForLevel5P1"}}},
        {.mode = GameMode::Offroad,
         .keys = *ForMode("Offroad"),
         .title = "Offroad",
         .menuButton = "OffroadMode",
         .scene = SceneCatalogue::GamePlayOffroad,
         .startLog = "Vehicle Is In Offroad Mode",
         .thirdLegs = {{1, "ActiveNextArrowsForLevel2P1"}, {4, "ActiveNextArrowsForLevel5P1"}}},
        {.mode = GameMode::Highway,
         .keys = *ForMode("Highway"),
         .title = "Highway",
         .menuButton = "HighwayMode",
         .scene = SceneCatalogue::HighwayLevelStem,
         .scenePerLevel = true,
         .menuServiceSceneLevel = 1,
         .minimapFirst = true,
         .levelChoiceLog = "Selected Highway Level",
         .unlock = ModeRow::Unlock::OnNext},
    };
    return rows;
}
} // namespace

std::string ModeRow::SceneName(int level) const {
    // With scenePerLevel, level 3 gives the stem followed by "3"; otherwise the level is ignored.
    return scenePerLevel ? scene + std::to_string(level) : scene;
}

const ModeRow::ThirdLeg* ModeRow::ThirdLegAfterFuel(int level) const {
    for (const ThirdLeg& leg : thirdLegs)
        if (leg.level == level) return &leg;
    // Null means no third leg: City has one for level 4 only, Offroad for levels 1 and 4.
    return nullptr;
}

const ModeRow& Mode(GameMode mode) {
    for (const ModeRow& row : Rows())
        if (row.mode == mode) return row;
    // A mode without a row falls back to the first one, City.
    return Rows().front();
}

const std::array<GameMode, kModeCount>& AllModes() {
    static const std::array<GameMode, kModeCount> all = {GameMode::City, GameMode::Offroad,
                                                         GameMode::Highway};
    return all;
}

std::optional<GameMode> ModeNamed(std::string_view modeName) {
    for (const ModeRow& row : Rows())
        if (row.keys.modeName == modeName) return row.mode;
    return std::nullopt;
}

std::optional<GameMode> StoredMode() {
    // Empty when the saved text matches no row's name exactly, so callers must handle having no
    // mode.
    return ModeNamed(ModeName.Get());
}

void StoreMode(GameMode mode) {
    ModeName.Set(Mode(mode).keys.modeName);
}
