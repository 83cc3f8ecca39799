#pragma once
#include "app/SavedState.h"
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The driving modes and everything that differs between them, one row per
// mode. Code outside this table and the saved-state catalogue names a mode only
// by its `GameMode`.
//
// Adding a mode: add its enumerator below, its keys (level index, unlocked
// level, bought levels, first visit) to SavedState with a `ModeKeys` row in
// SavedState.cpp, its scene(s) to SceneCatalogue and the build list, and its row
// to kModes in ModeTable.cpp. The menus, the level run, the endings and Next
// then carry it; its levels are content of its scene.
enum class GameMode { City, Offroad, Highway };

struct ModeRow {
    // A level whose fuel stop switches on a third route leg, with the line the
    // switch logs.
    struct ThirdLeg {
        int level;
        const char* log;
    };
    // When a mode's next level is unlocked: on completing the newest level, or
    // by the result screen's Next, whichever level was played.
    enum class Unlock { OnComplete, OnNext };

    GameMode mode;
    const SavedState::ModeKeys& keys; // keys.modeName is what "ModeName" stores
    const char* title;                // the level list's heading
    const char* menuButton;           // the mode screen's button object
    // The gameplay scene: `scene` for every level, or `scene` + the level index
    // when each level has a scene of its own.
    const std::string& scene;
    bool scenePerLevel = false;
    // The level whose scene the menu services' LoadNextScene opens (a mode
    // with a scene per level opens at its scene 1).
    int menuServiceSceneLevel = 0;
    const char* startLog = nullptr; // logged when a run of the mode starts; null: none
    // The route is pointed before the level is placed, and the index logged.
    bool minimapFirst = false;
    // Logged, followed by the level index, when the level list picks a level; null: none.
    const char* levelChoiceLog = nullptr;
    Unlock unlock = Unlock::OnComplete;
    bool logsFailure = false;        // a failure logs the analytics event
    bool failRewardAdvances = false; // the failure reward moves the run to the next level
    std::vector<ThirdLeg> thirdLegs = {};
    std::array<const char*, 3> radio = {"radio1", "radio2", "radio3"}; // the in-level radio

    std::string SceneName(int level) const;
    // The third leg after refuelling in `level`, or null.
    const ThirdLeg* ThirdLegAfterFuel(int level) const;
};

inline constexpr int kModeCount = 3;
inline constexpr int kLevelsPerMode = 5;

const ModeRow& Mode(GameMode mode);
const std::array<GameMode, kModeCount>& AllModes();
// The mode a "ModeName" value names; empty for an empty or unknown name.
std::optional<GameMode> ModeNamed(std::string_view modeName);
// The mode stored under "ModeName", if any.
std::optional<GameMode> StoredMode();
void StoreMode(GameMode mode);
