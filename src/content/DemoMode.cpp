/*
 * Turns a command-line choice of mode, levels and weather into a menu tap script, then plays the
 * chosen levels through engine callbacks. The scene callback adds a driver to the scene of the
 * next uncounted level, and the animate callback counts that level once its driver finishes. Both
 * share one progress record with the queries that tell whether the run is over and what it
 * achieved. Install copies the mode, level range, driver choice and headless flag, so these must
 * be set before it is called.
 */
#include "content/DemoMode.h"
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/DemoDriver.h"
#include "player/NewcomerDriver.h"
#include <cctype>
#include <charconv>

// How far the demo has come: the driver of the level now playing and the
// levels counted so far; `blocked` says why it cannot go on.
struct DemoMode::Progress {
    Ref<DemoDriver> driver;
    // Starts false for each new driver and turns true once its level is counted, so a driver that
    // stays finished over many frames adds only one to `done`.
    bool counted = false; // the driver's level is counted
    int done = 0;
    // Empty while the run can go on; any text here makes Over() true and becomes the reason
    // Verdict gives.
    std::string blocked;
};

namespace {
// A level number as the player sees it, 1..5.
bool LevelNumber(std::string_view s, int* out) {
    // Parsing must consume the whole text, so "3x", an empty string and "0" all fail; `*out` may
    // already be overwritten when the result is false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && p == s.data() + s.size() && *out >= 1 && *out <= kLevelsPerMode;
}

bool SceneHasLevel(const Scene& s) {
    bool found = false;
    s.ForEachObject([&](GameObject& g) { found = found || g.GetComponent<GameplayScript>(); });
    return found;
}
} // namespace

std::string DemoMode::CommandName(GameMode mode) {
    std::string name = Mode(mode).title;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : name) c = char(std::tolower((unsigned char)c));
    return name;
}

// Writes to `*out` only after every check has passed, so a failed parse leaves the caller's
// settings as they were.
bool DemoMode::Parse(const std::string& modeAndLevels, int weather, DemoMode* out,
                     std::string* error) {
    size_t colon = modeAndLevels.find(':');
    std::string name = modeAndLevels.substr(0, colon), modes;
    std::optional<GameMode> mode;
    // The loop runs on after a match because it also collects every mode name for the error
    // message.
    for (GameMode m : AllModes()) {
        if (CommandName(m) == name) mode = m;
        modes += (modes.empty() ? "" : ", ") + CommandName(m);
    }
    if (!mode) {
        *error = "--demo: the mode must be one of " + modes + ", not '" + name + "'";
        return false;
    }
    int first = 1, last = 1;
    if (colon != std::string::npos) {
        std::string_view levels = std::string_view(modeAndLevels).substr(colon + 1);
        size_t dash = levels.find('-');
        // A lone number is parsed into both ends, so "3" gives 3 to 3. "2-4" splits at the dash
        // into 2 and 4, while "4-2" fails the order test.
        bool ok = dash == std::string_view::npos
                      ? LevelNumber(levels, &first) && LevelNumber(levels, &last)
                      : LevelNumber(levels.substr(0, dash), &first) &&
                            LevelNumber(levels.substr(dash + 1), &last) && first <= last;
        if (!ok) {
            *error = "--demo " + name + ":N takes a level from 1 to 5, and " + name +
                     ":N-M a range of them (N no greater than M)";
            return false;
        }
    }
    out->mode = *mode;
    out->firstLevel = first;
    out->lastLevel = last;
    // The -1 for sunny becomes index 0, which MenuScript uses directly in the button's name.
    out->weather = std::max(weather, 0);
    // Allows 1000 game seconds per level, so levels 2 to 4 get 3000.
    out->timeLimit = 1000.0 * (last - first + 1);
    return true;
}

std::string DemoMode::MenuScript() const {
    using namespace SavedState;
    const ModeRow& row = Mode(mode);
    // The level list's row of the mode is named after its title ("CityLevels").
    const std::string level = "Canvas/LevelSelectionPanel/" + std::string(row.title) +
                              "Levels/Level" + std::to_string(firstLevel - 1);
    const std::string modeButton = "Canvas/ModePanel/" + std::string(row.menuButton);
    const std::string weatherButton = "Canvas/WeatherPanel/Weather" + std::to_string(weather);
    // The first level and weather 0 count as unlocked without a look at the saved state. Levels
    // are numbered from 0 there, so level 3 reads entry 2, matching its button "Level2".
    bool levelLocked = firstLevel > 1 && row.keys.buyLevel[firstLevel - 1].Get() != 1;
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
    s += "wait-until-active " + modeButton + " 6\n";
    s += "tap " + modeButton + "\n";
    s += "wait-until-active " + level + " 6\n";
    // A locked choice: let any interstitial close, watch the unlock video, go on.
    const std::string unlock = "wait-real 4\ntap %\nwait-real 7\nwait 0.5\n";
    auto unlockOf = [&](const std::string& path) {
        std::string u = unlock;
        u.replace(u.find('%'), 1, path);
        return u;
    };
    // The unlock steps tap the button once for the video; the ordinary tap after them then makes
    // the choice.
    if (levelLocked) s += unlockOf(level);
    s += "tap " + level + "\n";
    s += "wait-until-active " + weatherButton + " 6\n";
    if (weatherLocked) s += unlockOf(weatherButton);
    s += "tap " + weatherButton + "\n";
    return s;
}

void DemoMode::Install(Engine& engine) {
    progress_ = std::make_shared<Progress>();
    // The callbacks hold this shared pointer rather than `this`, so the progress outlives the
    // DemoMode object if need be.
    auto p = progress_;
    const ModeRow& row = Mode(mode);
    const int first = firstLevel, last = lastLevel;
    const bool attract = !headless;
    const bool newcomer = driver == "newcomer";
    engine.onSceneLoaded.push_back([p, &row, first, last, attract, newcomer](Scene& s) {
        // With levels 2 to 4 and one counted, this is level 3. Menus, other scenes and anything
        // loaded after the last level is counted fall out at the next test.
        const int level = first + p->done; // the one this scene should play
        if (level > last || s.name() != row.SceneName(level - 1)) return;
        if (!SceneHasLevel(s)) {
            p->blocked = s.name() + " has no level to play yet";
            return;
        }
        // The saved index counts from 0. A mismatch blocks the run, since the driver would
        // otherwise finish one level and have another counted.
        if (int index = row.keys.levelIndex.Get(); index != level - 1) {
            p->blocked = s.name() + " started level " + std::to_string(index + 1) +
                         " instead of level " + std::to_string(level);
            return;
        }
        GameObject* at = GameObject::Create("DemoDriver");
        if (newcomer)
            p->driver = at->AddComponent<NewcomerDriver>();
        else
            p->driver = at->AddComponent<DemoDriver>();
        // A headless run stops on the last result screen, while a windowed one presses Next there
        // too.
        p->driver->pressNextWhenDone = attract || level < last;
        // Watched in a window, each counted result stays a moment before Next.
        if (attract) p->driver->nextAfter = 3.f;
        // Reset only after the new driver is in place, so the animate callback cannot count the
        // previous one again.
        p->counted = false;
    });
    engine.onAnimate.push_back([p, first, last] {
        if (!p->driver || p->counted || !p->driver->finished()) return;
        p->counted = true;
        ++p->done;
        // `done` has already grown, hence the minus one: the first level counted in a run from 2
        // to 4 logs "level 2" and "1 of 3".
        Log::Info("Demo: level " + std::to_string(first + p->done - 1) + " complete (" +
                  std::to_string(p->done) + " of " + std::to_string(last - first + 1) + ")");
    });
}

bool DemoMode::Finished() const {
    // False until Install has created the progress record.
    return progress_ && progress_->done >= lastLevel - firstLevel + 1;
}

bool DemoMode::Over() const {
    return Finished() || (progress_ && !progress_->blocked.empty()) || Time::time > timeLimit;
}

std::string DemoMode::Levels() const {
    return firstLevel == lastLevel
               ? "level " + std::to_string(firstLevel)
               : "levels " + std::to_string(firstLevel) + " to " + std::to_string(lastLevel);
}

// Needs Install to have run, because an unfinished outcome reads the progress record. Completion
// is tested first, so a run that finished its range returns 0 even if the frame limit ended it.
int DemoMode::Verdict(bool frameLimitEnded, std::string* outcome) const {
    const std::string mode = CommandName(this->mode) + " ";
    if (Finished()) {
        *outcome = mode + Levels() + " complete";
        return 0;
    }
    const Progress& p = *progress_;
    const int level = firstLevel + p.done;
    const std::string stuck = mode + "level " + std::to_string(level);
    // A driver whose level is counted says nothing about the level now stuck, so it is reported as
    // "none".
    const std::string driverState =
        " (driver: " + (p.driver && !p.counted ? p.driver->status() : "none") + ")";
    // A recorded block outranks the frame limit, and running out of game time is the reason left
    // when neither applies.
    if (!p.blocked.empty())
        *outcome = "cannot play " + stuck + ": " + p.blocked;
    else if (frameLimitEnded)
        *outcome =
            "the frame limit (--frames) ended the run before " + stuck + " finished" + driverState;
    else
        *outcome = stuck + " did not finish within " + std::to_string(int(timeLimit)) +
                   " s of game time" + driverState;
    if (p.done > 0) *outcome += "; " + std::to_string(p.done) + " level(s) before it complete";
    return 1;
}
