#include "content/DemoMode.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/DemoDriver.h"

namespace {
Ref<DemoDriver> driver;
} // namespace

bool DemoMode::Parse(const std::string& spec, int weather, DemoMode* out, std::string* error) {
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
    out->weather = std::max(weather, 0);
    out->timeLimit = 1000;
    return true;
}

std::string DemoMode::MenuScript() const {
    using namespace SavedState;
    const std::string level =
        "Canvas/LevelSelectionPanel/CityLevels/Level" + std::to_string(this->level - 1);
    const std::string weatherButton = "Canvas/WeatherPanel/Weather" + std::to_string(weather);
    bool levelLocked = this->level > 1 && BuyLevelCityMode[this->level - 1].Get() != 1;
    bool weatherLocked = weather > 0 && BuyWeather[weather].Get() != 1;
    std::string s;
    s += "wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 10\n";
    s += "tap Canvas/ProfilePanel/Window/Save\n";
    s += "wait-until-active Canvas/DailyRewardPanel/Window/Close 6\n";
    s += "tap Canvas/DailyRewardPanel/Window/Close\n";
    s += "wait-until-active Canvas/MainmenuPanel/Play 6\n";
    s += "tap Canvas/MainmenuPanel/Play\n";
    s += "wait-until-active Canvas/VehicleSelectionPanel/Play 6\n";
    s += "tap Canvas/VehicleSelectionPanel/Play\n";
    s += "wait-until-active Canvas/ModePanel/CityMode 6\n";
    s += "tap Canvas/ModePanel/CityMode\n";
    s += "wait-until-active " + level + " 6\n";
    // A locked choice: let any interstitial close, watch the unlock video, go on.
    const std::string unlock = "wait-real 4\ntap %\nwait-real 7\nwait 0.5\n";
    auto unlockOf = [&](const std::string& path) {
        std::string u = unlock;
        u.replace(u.find('%'), 1, path);
        return u;
    };
    if (levelLocked) s += unlockOf(level);
    s += "tap " + level + "\n";
    s += "wait-until-active " + weatherButton + " 6\n";
    if (weatherLocked) s += unlockOf(weatherButton);
    s += "tap " + weatherButton + "\n";
    return s;
}

void DemoMode::Install(Engine& engine) const {
    bool next = !headless;
    engine.onSceneLoaded.push_back([next](Scene& s) {
        if (s.name() != SceneCatalogue::GamePlayCity) return;
        driver = GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
        driver->pressNextWhenDone = next;
    });
}

bool DemoMode::Finished() const {
    return driver && driver->finished();
}

int DemoMode::Verdict(bool frameLimitEnded, std::string* outcome) const {
    const std::string what = "level " + std::to_string(level);
    if (Finished()) {
        *outcome = what + " complete";
        return 0;
    }
    const std::string driverState = " (driver: " + (driver ? driver->status() : "none") + ")";
    if (frameLimitEnded)
        *outcome =
            "the frame limit (--frames) ended the run before " + what + " finished" + driverState;
    else
        *outcome = what + " did not finish within " + std::to_string(int(timeLimit)) +
                   " s of game time" + driverState;
    return 1;
}
