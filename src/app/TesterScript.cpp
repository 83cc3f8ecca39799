#include "app/TesterScript.h"
#include "app/CommandLine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerActions.h"
#include "platform/ui/Selectable.h"
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {
// Words separated by blanks; double quotes group words with spaces.
bool Split(const std::string& line, std::vector<std::string>* out) {
    std::string cur;
    bool inQuotes = false, have = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            have = true;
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

// Verb -> number of arguments.
const std::map<std::string, size_t> kArity = {
    {"tap", 1},
    {"hold", 2},
    {"drag", 3},
    {"key", 1},
    {"wait", 1},
    {"wait-real", 1},
    {"wait-until-active", 2},
    {"expect-active", 1},
    {"expect-inactive", 1},
    {"expect-text", 2},
    {"expect-pref", 2},
    {"screenshot", 1},
};

bool Number(const std::string& s, double* v) {
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}

// The text a tester sees on an object: its label, its field, or its caption.
bool ShownText(GameObject* g, std::string* out) {
    if (auto t = g->GetComponent<Text>()) return *out = t->text, true;
    if (auto f = g->GetComponent<InputField>()) return *out = f->text(), true;
    if (auto t = g->GetComponentInChildren<Text>(true)) return *out = t->text, true;
    return false;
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

bool TesterScript::Parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        if (hash != std::string::npos && line.find('"') == std::string::npos) line.resize(hash);
        std::vector<std::string> words;
        if (!Split(line, &words)) {
            *error = "script line " + std::to_string(n) + ": unclosed quote";
            return false;
        }
        if (words.empty()) continue;
        auto it = kArity.find(words[0]);
        if (it == kArity.end()) {
            *error = "script line " + std::to_string(n) + ": unknown command '" + words[0] + "'";
            return false;
        }
        // expect-text takes the rest of the line as its text.
        if (words[0] == "expect-text" && words.size() > 3) {
            std::string rest;
            for (size_t i = 2; i < words.size(); ++i) rest += (i > 2 ? " " : "") + words[i];
            words.resize(2);
            words.push_back(rest);
        }
        if (words.size() != it->second + 1) {
            *error = "script line " + std::to_string(n) + ": " + words[0] + " takes " +
                     std::to_string(it->second) + " argument(s)";
            return false;
        }
        commands_.push_back({n, words});
    }
    return true;
}

void TesterScript::Fail(const Command& c, const std::string& why) {
    status_ = Status::Failed;
    std::string line;
    for (auto& w : c.words) line += (line.empty() ? "" : " ") + w;
    failure_ = "script line " + std::to_string(c.line) + " (" + line + "): " + why;
    Log::Error(failure_);
}

TesterScript::Status TesterScript::Tick() {
    for (auto& k : keysToRelease_) Input::SetKey(k, false);
    keysToRelease_.clear();
    while (status_ == Status::Running) {
        if (next_ >= commands_.size()) {
            status_ = Status::Passed;
            Log::Info("Script finished: all checks passed");
            break;
        }
        if (!Run(commands_[next_])) break;
        started_ = false;
        ++next_;
    }
    return status_;
}

bool TesterScript::Run(const Command& c) {
    const std::string& verb = c.words[0];
    auto arg = [&](size_t i) -> const std::string& { return c.words[i]; };
    auto number = [&](size_t i, double* v) {
        if (Number(arg(i), v)) return true;
        Fail(c, "'" + arg(i) + "' is not a number");
        return false;
    };
    auto object = [&](size_t i) -> GameObject* {
        GameObject* g = PointerActions::FindPath(arg(i));
        if (!g) Fail(c, "no object at '" + arg(i) + "'");
        return g;
    };
    auto acted = [&](const std::string& why) {
        if (!why.empty()) Fail(c, why);
        return true;
    };

    if (verb == "tap") {
        GameObject* g = object(1);
        return !g || acted(PointerActions::Tap(g));
    }
    if (verb == "hold") {
        double s = 0;
        if (!number(2, &s)) return true;
        GameObject* g = object(1);
        if (!g) return true;
        if (!started_) {
            started_ = true;
            until_ = Time::unscaledTime + s;
            std::string why = PointerActions::Press(g);
            if (!why.empty()) return acted(why);
        }
        if (Time::unscaledTime + 1e-6 < until_) return false;
        return acted(PointerActions::Release(g));
    }
    if (verb == "drag") {
        double dx = 0, dy = 0;
        if (!number(2, &dx) || !number(3, &dy)) return true;
        GameObject* g = object(1);
        return !g || acted(PointerActions::Drag(g, float(dx), float(dy)));
    }
    if (verb == "key") {
        Input::SetKey(arg(1), true);
        keysToRelease_.push_back(arg(1));
        return true;
    }
    if (verb == "wait" || verb == "wait-real") {
        double s = 0;
        if (!number(1, &s)) return true;
        double now = verb == "wait" ? Time::time : Time::unscaledTime;
        if (!started_) {
            started_ = true;
            until_ = now + s;
        }
        return now + 1e-6 >= until_;
    }
    if (verb == "wait-until-active") {
        double s = 0;
        if (!number(2, &s)) return true;
        if (!started_) {
            started_ = true;
            until_ = Time::unscaledTime + s;
        }
        GameObject* g = PointerActions::FindPath(arg(1));
        if (g && g->activeInHierarchy()) return true;
        if (Time::unscaledTime < until_) return false;
        Fail(c, g ? "'" + arg(1) + "' did not become active" : "no object at '" + arg(1) + "'");
        return true;
    }
    if (verb == "expect-active" || verb == "expect-inactive") {
        GameObject* g = object(1);
        if (!g) return true;
        bool want = verb == "expect-active";
        if (g->activeInHierarchy() != want) Fail(c, want ? "it is inactive" : "it is active");
        return true;
    }
    if (verb == "expect-text") {
        GameObject* g = object(1);
        if (!g) return true;
        std::string shown;
        if (!ShownText(g, &shown))
            Fail(c, "it shows no text");
        else if (shown != arg(2))
            Fail(c, "it shows \"" + shown + "\"");
        return true;
    }
    if (verb == "expect-pref") {
        const auto& all = PlayerPrefs::All();
        auto it = all.find(arg(1));
        if (it == all.end()) {
            Fail(c, "the key is not set");
            return true;
        }
        std::string have;
        bool same = false;
        if (auto* i = std::get_if<int>(&it->second)) {
            have = std::to_string(*i);
            same = have == arg(2);
        } else if (auto* f = std::get_if<float>(&it->second)) {
            have = FormatFloat(*f);
            double want = 0;
            same = Number(arg(2), &want) && float(want) == *f;
        } else {
            have = std::get<std::string>(it->second);
            same = have == arg(2);
        }
        if (!same) Fail(c, "it holds " + have);
        return true;
    }
    if (verb == "screenshot") {
        if (!frontEnd_)
            Log::Warning("screenshot " + arg(1) + " skipped: no window in this run");
        else if (!frontEnd_->SaveScreenshot(arg(1)))
            Fail(c, "could not write the screenshot");
        return true;
    }
    return true;
}
