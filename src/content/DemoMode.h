#pragma once
#include "app/ModeTable.h"
#include <memory>
#include <string>

class Engine;

// The attract mode and end-to-end player: `--demo MODE:N` plays level N of
// the mode with the demo driver, `--demo MODE:N-M` levels N to M in a row,
// pressing Next on each result screen but the last. Any mode of the mode
// table; its scenes decide whether there is a level to play.
struct DemoMode {
    GameMode mode = GameMode::City;
    int firstLevel = 1, lastLevel = 1; // as the player sees them, 1..5
    int weather = 0;
    bool headless = true;
    std::string driver = "careful"; // "newcomer": the keyboard driver a new player is
    // Game seconds after which a headless run gives up.
    double timeLimit = 0;

    // `modeAndLevels`: the --demo argument (MODE, MODE:N or MODE:N-M);
    // `weather`: the weather's index, -1 for sunny. False with a message for
    // a bad value.
    static bool Parse(const std::string& modeAndLevels, int weather, DemoMode* out,
                      std::string* error);
    // The mode's name on the command line ("city").
    static std::string CommandName(GameMode mode);
    // The taps a player makes from the splash to the first level: profile
    // Save, the daily calendar closed, Play, the bus shown, the mode, the level
    // and the weather (each unlocked by a rewarded video when locked), as a
    // tester script. Reads the saved state to know what is locked.
    std::string MenuScript() const;
    // Puts the demo driver into each level's scene as it loads and counts the
    // levels it finishes.
    void Install(Engine& engine);
    // Headless: every level of the range is counted, or the run cannot go on
    // (no level to play, the wrong level, out of time).
    bool Over() const;
    bool Finished() const;
    // Headless: 0 once the last level's results are counted (what was played
    // in *outcome), else 1 with the reason; `frameLimitEnded` says the
    // --frames limit ended the run.
    int Verdict(bool frameLimitEnded, std::string* outcome) const;

private:
    struct Progress;
    std::shared_ptr<Progress> progress_;
    std::string Levels() const; // "level 3" or "levels 1 to 5"
};
