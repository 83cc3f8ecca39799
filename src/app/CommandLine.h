#pragma once
#include "platform/window/Window.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What `busgame` was asked to do.
struct GameOptions {
    struct PrefWrite {
        std::string key, type, value; // type: int, float or string
    };
    bool help = false;
    bool headless = false;
    int frames = -1; // -1: run until quit
    std::string dataDir;
    std::string scene;
    bool dumpPrefs = false;
    std::vector<PrefWrite> setPrefs;
    std::optional<uint64_t> seed;
    std::string script;
    std::string screenshot;
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    GlProfile gl = GlProfile::Desktop;
    std::string demo; // MODE:N or MODE:N-M
    std::string demoDriver = "careful"; // who drives the demo: one of kDemoDriverNames
    int weather = -1; // --weather as its index; -1: not given
    std::string ads = "fill";
    bool offline = false;
    bool online = false;
    bool logTime = false;
    bool altGarage = false;
};

// The weathers by index, as --weather names them.
inline constexpr const char* kWeatherNames[] = {"sunny", "rainy", "snow", "storm", "night"};

// The demo's drivers by --demo-driver name, the default first.
inline constexpr const char* kDemoDriverNames[] = {"careful", "newcomer"};

// Parses argv. On a bad command line returns false with a message in *error.
bool ParseCommandLine(int argc, const char* const* argv, GameOptions* out, std::string* error);
std::string UsageText();

// Applies --set-pref writes; false with a message when a value does not parse.
bool ApplyPrefWrites(const std::vector<GameOptions::PrefWrite>& writes, std::string* error);
// Every saved key as "key<TAB>type<TAB>value" lines, sorted by key.
std::string DumpPrefs();
// A float as the shortest text that reads back as the same float.
std::string FormatFloat(float v);
