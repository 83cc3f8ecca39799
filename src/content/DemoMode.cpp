#include "content/DemoMode.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/DemoDriver.h"

namespace {
Ref<DemoDriver> driver;
const char* const kWeathers[] = {"sunny", "rainy", "snow", "storm", "night"};
} // namespace

bool DemoMode::Parse(const std::string& spec, const std::string& weather, DemoMode* out,
                     std::string* error) {
    size_t colon = spec.find(':');
    std::string mode = spec.substr(0, colon);
    if (mode != "city") {
        *error = "--demo: the mode must be city (highway and offroad have no levels yet)";
        return false;
    }
    int n = colon == std::string::npos ? 1 : std::atoi(spec.c_str() + colon + 1);
    if (n < 1 || n > 5) {
        *error = "--demo city:N takes a level number from 1 to 5";
        return false;
    }
    out->mode = mode;
    out->level = n;
    out->weather = 0;
    if (!weather.empty()) {
        int w = -1;
        for (int i = 0; i < 5; ++i)
            if (weather == kWeathers[i]) w = i;
        if (w < 0) {
            *error = "--weather takes sunny, rainy, snow, storm or night";
            return false;
        }
        out->weather = w;
    }
    out->timeLimit = 900;
    return true;
}

std::string DemoMode::Prepare() const {
    using namespace SavedState;
    ModeName.Set("CityMode");
    LevelIndexCityMode.Set(level - 1);
    if (LevelUnlockedCityMode.Get() < level - 1) LevelUnlockedCityMode.Set(level - 1);
    BuyLevelCityMode[level - 1].Set(1);
    Weather.Set(weather);
    return SceneCatalogue::GamePlayCity;
}

void DemoMode::Install(Engine& engine) const {
    engine.onSceneLoaded.push_back([](Scene& s) {
        if (s.name() != SceneCatalogue::GamePlayCity) return;
        driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    });
}

bool DemoMode::Finished() const {
    return driver && driver->finished();
}

int DemoMode::Verdict(std::string* reason) const {
    if (Finished()) return 0;
    *reason = "level " + std::to_string(level) + " did not finish within " +
              std::to_string(int(timeLimit)) +
              " s of game time (driver: " + (driver ? driver->status() : std::string("none")) + ")";
    return 1;
}
