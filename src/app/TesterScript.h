#pragma once
#include "platform/input/TouchTracker.h"
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FrontEnd;
class GameObject;

// A tester's plain-text script of player actions and checks, one per line
// (the verbs are in the table in TesterScript.cpp; the README lists them).
// PATH names an object by its names from the scene root; arguments with
// spaces go in double quotes; a '#' outside quotes, at the start of a word,
// starts a comment. It runs at the input step of each frame; a failed action
// or expectation stops it, naming the line.
class TesterScript {
public:
    enum class Status { Running, Passed, Failed };

    // `owner` says whose script it is in its log lines ("tester script").
    explicit TesterScript(std::string owner = "tester script") : owner_(std::move(owner)) {}

    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    // Runs what can run this frame.
    Status Tick();
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    const std::string& owner() const { return owner_; }
    void SetFrontEnd(FrontEnd* f) { frontEnd_ = f; }
    // A fast-forward is running: its frames are not drawn and should be fixed
    // steps of game time, as a headless run's.
    bool fastForwarding() const { return fastForwarding_; }

private:
    struct Verb;
    struct Command {
        int line;
        std::vector<std::string> words;
        const Verb* verb;
    };
    static const std::vector<Verb>& Verbs();

    // Each verb's step: true when the command is done, false to be called
    // again next frame. A failure calls Fail and returns true.
    bool Tap(const Command& c);
    bool Hold(const Command& c);
    bool Drag(const Command& c);
    bool Key(const Command& c);
    bool Touch(const Command& c);
    bool Wheel(const Command& c);
    bool Wait(const Command& c);
    bool WaitUntilActive(const Command& c);
    bool FastForward(const Command& c);
    bool ExpectActive(const Command& c);
    bool ExpectText(const Command& c);
    bool ExpectPref(const Command& c);
    bool ExpectNear(const Command& c);
    bool Dump(const Command& c);
    bool Screenshot(const Command& c);

    // Argument helpers: they fail the command and return false (or null).
    bool Number(const Command& c, size_t i, double* v);
    GameObject* Object(const Command& c, size_t i);
    // A pointer action's result: an empty reason is success.
    bool Acted(const Command& c, const std::string& why);
    // Starts the command's timer on its first call; true once `seconds` of
    // game time (or real time) have passed since.
    bool Elapsed(double seconds, bool realTime);
    void Fail(const Command& c, const std::string& why);

    std::string owner_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
    FrontEnd* frontEnd_ = nullptr;
    TouchTracker fingers_;          // the script's own fingers, by the ids it names
    std::set<int64_t> fingersDown_; // those ids now down
    // State of the command in progress.
    bool started_ = false;
    double until_ = 0;
    std::vector<std::string> keysToRelease_;
    bool fastForwarding_ = false;
    bool fastForwardEnding_ = false; // its last frame is being drawn
    bool loadsWereDeterministic_ = true;
};
