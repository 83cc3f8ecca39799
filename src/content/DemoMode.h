#pragma once
#include <memory>
#include <string>

class Engine;

// The attract mode and end-to-end player: `--demo MODE:N` plays level N of
// the mode with the demo driver. Returns false with a message for a bad value.
struct DemoMode {
    std::string mode; // "city"
    int level = 1;    // as the player sees it, 1..5
    int weather = 0;
    bool headless = true;
    // Game seconds after which a headless run gives up.
    double timeLimit = 0;

    // `weather`: the weather's index, -1 for sunny.
    static bool Parse(const std::string& spec, int weather, DemoMode* out, std::string* error);
    // The taps a player makes from the splash to the level: profile Save, the
    // daily calendar closed, Play, the bus shown, the mode, the level and the
    // weather (each unlocked by a rewarded video when locked), as a tester
    // script. Reads the saved state to know what is locked.
    std::string MenuScript() const;
    // Puts the demo driver into every gameplay scene the engine loads.
    void Install(Engine& engine) const;
    // Headless: 0 once the level's results are shown (with what was played in
    // *outcome), else 1 with the reason: the game-time limit, or the frame
    // limit when `frameLimitEnded`.
    int Verdict(bool frameLimitEnded, std::string* outcome) const;
    bool Finished() const;
};
