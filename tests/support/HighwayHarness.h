#pragma once
#include "app/SavedState.h"
#include "support/Harness.h"
#include <string>

// The scene "HighwayLevel" + `scene` as a player who picked Highway level
// `index` starts it (not yet stepped).
inline Harness HighwayHarness(int scene, int index) {
    Harness::Options o;
    o.firstScene = "HighwayLevel" + std::to_string(scene);
    o.before = [index] {
        SavedState::ModeName.Set("Highway");
        SavedState::LevelIndexHighway.Set(index);
    };
    return Harness(o);
}
