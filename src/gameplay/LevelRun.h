#pragma once
#include "app/BusCatalogue.h"
#include "app/ModeTable.h"
#include "gameplay/LevelDataScript.h"
#include <optional>
#include <vector>

class GameObject;

// The level run a gameplay scene plays, resolved once by GameplayScript's start
// from the saved selection: the mode with its table row and saved-state keys,
// the mode's level list in this scene and the running level, the bus and its
// profile. Everyone reads it through GameplayScript::Run(); nothing reads
// "ModeName" again or scans for the active bus.
//
// Adding a mode needs nothing here: its row in the mode table (app/ModeTable.h)
// and its level list on the controller (GameplayScript::LevelsOf) carry it.
struct LevelRun {
    std::optional<GameMode> mode; // empty: "ModeName" names no mode and no level runs
    const std::vector<LevelDataScript>* levels = nullptr; // the mode's levels in this scene
    int levelIndex = -1;                                  // -1 without a mode
    int busIndex = 0;
    const BusProfile* bus = &BusAt(0);

    bool Is(GameMode m) const { return mode == m; }
    // The mode's row, or null without a mode.
    const ModeRow* Row() const { return mode ? &Mode(*mode) : nullptr; }
    const SavedState::ModeKeys* Keys() const { return mode ? &Mode(*mode).keys : nullptr; }
    const BusProfile& Bus() const { return *bus; }
    // The running level's record and its level group (the start point's parent),
    // or null when the scene lacks them.
    const LevelDataScript* Level() const;
    GameObject* LevelGroup() const;
    // Whether a level of this scene runs.
    bool HasLevel() const { return Level() != nullptr; }
};
