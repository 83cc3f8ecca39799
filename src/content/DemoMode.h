#pragma once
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

    static bool Parse(const std::string& spec, const std::string& weather, DemoMode* out,
                      std::string* error);
    // Writes the saved state a player would have chosen, and returns the scene to start in.
    std::string Prepare() const;
    // Puts the demo driver into every gameplay scene the engine loads.
    void Install(Engine& engine) const;
    // Headless: 0 once the level's results are shown, 1 with a reason on timeout.
    int Verdict(std::string* reason) const;
    bool Finished() const;
};
