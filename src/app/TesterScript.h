#pragma once
#include <string>
#include <vector>

class FrontEnd;

// A tester's plain-text script of player actions and checks, one per line:
//   tap PATH | hold PATH SECONDS | drag PATH DX DY | key NAME
//   wait SECONDS (game time) | wait-real SECONDS | wait-until-active PATH TIMEOUT
//   expect-active PATH | expect-inactive PATH | expect-text PATH TEXT
//   expect-pref KEY VALUE | screenshot FILE
// PATH names an object by its names from the scene root; arguments with spaces
// go in double quotes; '#' starts a comment. It runs at the input step of each
// frame; a failed action or expectation stops it, naming the line.
class TesterScript {
public:
    enum class Status { Running, Passed, Failed };

    bool Load(const std::string& path, std::string* error);
    bool Parse(const std::string& text, std::string* error);
    // Runs what can run this frame.
    Status Tick();
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    void SetFrontEnd(FrontEnd* f) { frontEnd_ = f; }

private:
    struct Command {
        int line;
        std::vector<std::string> words;
    };
    // Returns true when the command is done, false to be called again next frame.
    bool Run(const Command& c);
    void Fail(const Command& c, const std::string& why);

    std::vector<Command> commands_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
    FrontEnd* frontEnd_ = nullptr;
    // State of the command in progress.
    bool started_ = false;
    double until_ = 0;
    std::vector<std::string> keysToRelease_;
};
