#pragma once
#include "app/SavedState.h"
#include "support/Harness.h"

// The City scene on level `index` of City mode, one frame in.
inline Harness CityLevel(int index = 0) {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    o.before = [index] {
        SavedState::ModeName.Set("CityMode");
        SavedState::LevelIndexCityMode.Set(index);
    };
    Harness h(o);
    h.Step();
    return h;
}
