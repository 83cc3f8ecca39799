// The tester script's parser, its verb table and its run loop; the verbs'
// steps are in TesterScriptActions.cpp and TesterScriptChecks.cpp.
#include "app/TesterScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerActions.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

// One row per verb. `args` counts the words after the verb. `run` is a member pointer, so verbs
// such as wait and wait-real can share one step, which tells them apart by `words[0]`.
struct TesterScript::Verb {
    std::string_view name;
    size_t args;
    bool (TesterScript::*run)(const Command&);
    bool restIsText = false; // the last argument takes the rest of the line
};

// Built on the first call and then kept for the whole run. Parsed commands hold pointers to these
// rows, so the vector must not change afterwards.
const std::vector<TesterScript::Verb>& TesterScript::Verbs() {
    static const std::vector<Verb> verbs = {
        {"tap", 1, &TesterScript::Tap},
        {"hold", 2, &TesterScript::Hold},
        {"drag", 3, &TesterScript::Drag},
        {"key", 1, &TesterScript::Key},
        {"touch", 4, &TesterScript::Touch},
        {"wheel", 1, &TesterScript::Wheel},
        {"wait", 1, &TesterScript::Wait},
        {"wait-real", 1, &TesterScript::Wait},
        {"wait-until-active", 2, &TesterScript::WaitUntilActive},
        {"fast-forward", 1, &TesterScript::FastForward},
        {"fast-forward-until-active", 2, &TesterScript::FastForward},
        {"expect-active", 1, &TesterScript::ExpectActive},
        {"expect-inactive", 1, &TesterScript::ExpectActive},
        {"expect-text", 2, &TesterScript::ExpectText, true},
        {"expect-pref", 2, &TesterScript::ExpectPref},
        {"expect-near", 5, &TesterScript::ExpectNear},
        {"dump", 2, &TesterScript::Dump},
        {"screenshot", 1, &TesterScript::Screenshot},
    };
    return verbs;
}

namespace {
// Words separated by blanks; double quotes group words with spaces; a '#'
// outside quotes at the start of a word ends the line. False on an open quote.
bool Split(const std::string& line, std::vector<std::string>* out) {
    // `have` records that a word has begun even while `cur` is empty, so `""` yields an empty
    // argument instead of vanishing. Quotes may also open mid-word: `a"b c"` is the one word `ab
    // c`.
    std::string cur;
    bool inQuotes = false, have = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            have = true;
        } else if (!inQuotes && !have && c == '#') {
            break;
        } else if (!inQuotes && (c == ' ' || c == '\t')) {
            if (have) out->push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) out->push_back(cur);
    return !inQuotes;
}
} // namespace

bool TesterScript::Load(const std::string& path, std::string* error) {
    std::ifstream f(path);
    if (!f) {
        *error = "cannot read script " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), error);
}

// Adds to the commands already held and stops at the first bad line, leaving those before it in
// the list. Verbs and argument counts are checked here; numbers and paths only when the command
// runs.
bool TesterScript::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // getline removes only the newline, so a CRLF file would leave the carriage return inside
        // the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        if (!Split(line, &words)) {
            *error = "script line " + std::to_string(n) + ": unclosed quote";
            return false;
        }
        if (words.empty()) continue;
        const Verb* verb = nullptr;
        for (const Verb& v : Verbs())
            if (v.name == words[0]) verb = &v;
        if (!verb) {
            *error = "script line " + std::to_string(n) + ": unknown command '" + words[0] + "'";
            return false;
        }
        // For `expect-text A Hello big world`, `args` is 2 and there are 5 words; those from index
        // 2 on are joined to `Hello big world`, leaving the 3 that the count check expects.
        // Unquoted runs of blanks shrink to one space.
        if (verb->restIsText && words.size() > verb->args + 1) {
            std::string rest;
            for (size_t i = verb->args; i < words.size(); ++i)
                rest += (i > verb->args ? " " : "") + words[i];
            words.resize(verb->args);
            words.push_back(rest);
        }
        if (words.size() != verb->args + 1) {
            *error = "script line " + std::to_string(n) + ": " + words[0] + " takes " +
                     std::to_string(verb->args) + " argument(s)";
            return false;
        }
        commands_.push_back({n, words, verb});
    }
    return true;
}

void TesterScript::Fail(const Command& c, const std::string& why) {
    status_ = Status::Failed;
    std::string line;
    for (auto& w : c.words) line += (line.empty() ? "" : " ") + w;
    failure_ = owner_ + " line " + std::to_string(c.line) + " (" + line + "): " + why;
    Log::Error(failure_);
}

// Runs commands back to back in one frame until one has to wait, one fails or the list ends. A key
// pressed by the script stays down until the next call, whose first act is to release it.
TesterScript::Status TesterScript::Tick() {
    for (auto& k : keysToRelease_) Input::SetKey(k, false);
    keysToRelease_.clear();
    while (status_ == Status::Running) {
        if (next_ >= commands_.size()) {
            status_ = Status::Passed;
            Log::Info(owner_ + " finished: all checks passed");
            break;
        }
        const Command& c = commands_[next_];
        // False keeps `next_` and `started_` as they are, so the same command resumes next frame
        // with its timer running. A failed command returns true, and the loop then ends on the
        // status.
        if (!(this->*c.verb->run)(c)) break;
        started_ = false;
        ++next_;
    }
    return status_;
}

// The whole word must be numeric: `3s` fails because parsing stops at the `s`. The empty word
// needs its own test, since there the parse ends where the string does.
bool TesterScript::Number(const Command& c, size_t i, double* v) {
    const std::string& s = c.words[i];
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    if (!s.empty() && end == s.c_str() + s.size()) return true;
    Fail(c, "'" + s + "' is not a number");
    return false;
}

GameObject* TesterScript::Object(const Command& c, size_t i) {
    GameObject* g = PointerActions::FindPath(c.words[i]);
    if (!g) Fail(c, "no object at '" + c.words[i] + "'");
    return g;
}

// True in both cases, so a step can return this directly: a failed action is finished too.
bool TesterScript::Acted(const Command& c, const std::string& why) {
    if (!why.empty()) Fail(c, why);
    return true;
}

// The first call fixes the deadline and later calls only compare with it, so a wait of 0 is over
// at once. Tick clears `started_` between commands.
bool TesterScript::Elapsed(double seconds, bool realTime) {
    double now = realTime ? Time::unscaledTime : Time::time;
    if (!started_) {
        started_ = true;
        until_ = now + seconds;
    }
    // The small slack absorbs rounding in the clock: with a deadline of 2.0, a time of 1.9999995
    // already counts.
    return now + 1e-6 >= until_;
}
