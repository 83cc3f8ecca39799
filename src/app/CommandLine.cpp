/*
 * Turns the program's arguments into a GameOptions, and reads and writes saved keys as text for
 * the command line. ParseCommandLine only records what was asked: saved-key writes are collected
 * in setPrefs and reach PlayerPrefs when ApplyPrefWrites is called with them. Number values pass
 * through two strict helpers that take the whole text or nothing. The functions that can fail
 * return false and leave a message for the caller to show. DumpPrefs goes the other way, from the
 * saved keys to lines of text.
 */
#include "app/CommandLine.h"
#include "app/SavedState.h"
#include "platform/prefs/PlayerPrefs.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace {
// The number must fill the whole string and lie within lo to hi, both included. from_chars skips
// no spaces and takes no plus sign, so "", " 5", "+5" and "12x" all fail. *out is written only on
// success.
bool ParseInt(const std::string& s, long long lo, long long hi, long long* out) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool ParseFloat(const std::string& s, float* out) {
    // Without this check an empty string would pass: strtof would stop at the start, which is also
    // the end, and yield 0.
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof also reads "inf" and "nan" and turns an overflow such as 1e99 into infinity; the
    // finite check turns all of these down.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}
} // namespace

// Option names, choices and defaults are plain text here, so a change in the parser, in
// GameOptions' defaults or in kWeatherNames has to be repeated by hand.
std::string UsageText() {
    return "usage: busgame [options]\n"
           "  --help                    this text\n"
           "  --headless                no window, no sound device; fixed 1/60 s frames\n"
           "  --frames N                run N frames, then quit cleanly\n"
           "  --data-dir DIR            keep saved state, logs and analytics in DIR\n"
           "                            (default: $BUSGAME_DATA_DIR, else XDG data folder)\n"
           "  --scene NAME              start in scene NAME instead of the boot scene\n"
           "  --dump-prefs              print every saved key as key<TAB>type<TAB>value, then "
           "exit\n"
           "  --set-pref KEY TYPE VALUE write a saved key before the run (TYPE: int, float,\n"
           "                            string); repeatable\n"
           "  --seed S                  seed every random draw of the game\n"
           "  --script FILE             play a tester script of actions and checks\n"
           "  --screenshot FILE         write a PNG after the last frame (with --frames), then "
           "quit;\n"
           "                            the frames are then 1/60 s each, so the picture repeats\n"
           "  --window WxH              window size (default 1280x720)\n"
           "  --fullscreen              start fullscreen (F11 toggles)\n"
           "  --gl desktop|es3          render on OpenGL 3.3 core (default; GLES 3.0 when\n"
           "                            there is none) or on OpenGL ES 3.0 only\n"
           "  --demo MODE:N             attract mode: play level N of MODE (city, highway, "
           "offroad)\n"
           "  --demo MODE:N-M           play levels N to M in a row, Next on each result\n"
           "  --demo-driver NAME        who drives the demo: careful (default) or newcomer\n"
           "                            (keys only, 0.3 s late, as far ahead as the minimap)\n"
           "  --weather W               the weather (sunny, rainy, snow, storm, night): the\n"
           "                            demo's choice, else written as the saved choice\n"
           "  --ads fill|nofill         whether the local ad network has ads to show\n"
           "  --offline                 behave as if the device had no network\n"
           "  --online                  behave as if the device had a network\n"
           "  --log-time                prefix busgame.log lines with the frame and game time and\n"
           "                            log how long each start-up step took\n"
           "  --alt-garage              use the alternative garage in the menu\n";
}

// Options take effect from left to right and are written straight into *o. A repeated option with
// a single value therefore keeps its last one, and after a failure *o still holds what came before
// the bad option. --help does not end the parsing, so an error after it still returns false.
bool ParseCommandLine(int argc, const char* const* argv, GameOptions* o, std::string* error) {
    auto need = [&](int i, int count, const std::string& flag) {
        // i is the flag's own index, so i + count is the index of its last value. With argc 3,
        // "--frames 60" passes as 1 + 1 < 3, but "--set-pref KEY" fails as 1 + 3 is past the end.
        // Only the number of arguments is tested: a following option would be taken as the value.
        if (i + count < argc) return true;
        *error = flag + " needs " + std::to_string(count) + (count == 1 ? " value" : " values");
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long long n = 0;
        if (a == "--help" || a == "-h")
            o->help = true;
        else if (a == "--headless")
            o->headless = true;
        else if (a == "--dump-prefs")
            o->dumpPrefs = true;
        else if (a == "--offline")
            o->offline = true;
        else if (a == "--online")
            o->online = true;
        else if (a == "--log-time")
            o->logTime = true;
        else if (a == "--alt-garage")
            o->altGarage = true;
        else if (a == "--fullscreen")
            o->fullscreen = true;
        else if (a == "--frames") {
            if (!need(i, 1, a)) return false;
            // The increment steps over the value so that the loop does not read it as an option;
            // the message below then quotes argv[i], the value itself.
            if (!ParseInt(argv[++i], 0, 100'000'000, &n)) {
                *error =
                    "--frames needs a whole number of frames, not '" + std::string(argv[i]) + "'";
                return false;
            }
            // The upper limit of 100 million fits an int, so the cast loses nothing.
            o->frames = int(n);
        } else if (a == "--seed") {
            if (!need(i, 1, a)) return false;
            if (!ParseInt(argv[++i], 0, (1ll << 62), &n)) {
                *error = "--seed needs a non-negative whole number";
                return false;
            }
            // A seed of 0 counts as given, because the optional tells it apart from no seed at
            // all.
            o->seed = uint64_t(n);
        } else if (a == "--data-dir" || a == "--scene" || a == "--script" || a == "--screenshot" ||
                   a == "--demo" || a == "--weather" || a == "--ads" || a == "--demo-driver") {
            if (!need(i, 1, a)) return false;
            // These options share the reading of one value. The folder, scene, script, screenshot
            // and demo texts are stored as they come; only the driver, weather and ads values are
            // compared with their allowed words here.
            std::string v = argv[++i];
            if (a == "--data-dir")
                o->dataDir = v;
            else if (a == "--scene")
                o->scene = v;
            else if (a == "--script")
                o->script = v;
            else if (a == "--screenshot")
                o->screenshot = v;
            else if (a == "--demo")
                o->demo = v;
            else if (a == "--demo-driver") {
                o->demoDriver = v;
                if (std::find(std::begin(kDemoDriverNames), std::end(kDemoDriverNames), v) ==
                    std::end(kDemoDriverNames)) {
                    // The message lists the names from the table, here "careful, newcomer", so a
                    // new driver shows up in it without a change.
                    std::string names;
                    for (const char* d : kDemoDriverNames)
                        names += names.empty() ? d : std::string(", ") + d;
                    *error = "--demo-driver takes " + names + ", not '" + v + "'";
                    return false;
                }
            } else if (a == "--weather") {
                // Cleared first so that an earlier option cannot hide a bad one: after "--weather
                // snow" sets 2, a second "--weather fog" must end at -1 and be refused.
                o->weather = -1;
                for (int w = 0; w < int(std::size(kWeatherNames)); ++w)
                    if (v == kWeatherNames[w]) o->weather = w;
                if (o->weather < 0) {
                    *error = "--weather takes sunny, rainy, snow, storm or night, not '" + v + "'";
                    return false;
                }
            } else {
                // Only --ads is left at this point. A flag added to the outer condition needs its
                // own branch above, or its value would be checked as an ads choice.
                if (v != "fill" && v != "nofill") {
                    *error = "--ads takes fill or nofill";
                    return false;
                }
                o->ads = v;
            }
        } else if (a == "--window") {
            if (!need(i, 1, a)) return false;
            std::string v = argv[++i];
            // Splits at the first small x: "1920x1080" gives 1920 and 1080, while "1920x1080x2"
            // fails because "1080x2" is not a whole number. Width and height are stored only once
            // both have parsed.
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, 16384, &w) ||
                !ParseInt(v.substr(x + 1), 120, 16384, &h)) {
                *error = "--window takes WIDTHxHEIGHT, for example 1920x1080";
                return false;
            }
            o->windowWidth = int(w);
            o->windowHeight = int(h);
        } else if (a == "--gl") {
            if (!need(i, 1, a)) return false;
            std::string v = argv[++i];
            if (v != "desktop" && v != "es3") {
                *error = "--gl takes desktop or es3, not '" + v + "'";
                return false;
            }
            o->gl = v == "es3" ? GlProfile::Es30 : GlProfile::Desktop;
        } else if (a == "--set-pref") {
            if (!need(i, 3, a)) return false;
            GameOptions::PrefWrite w{argv[i + 1], argv[i + 2], argv[i + 3]};
            // Leaves i on the third value; the loop's own increment then moves on to the next
            // option. The value's text is not checked against its type until ApplyPrefWrites.
            i += 3;
            if (w.type != "int" && w.type != "float" && w.type != "string") {
                *error = "--set-pref " + w.key + ": type must be int, float or string, not '" +
                         w.type + "'";
                return false;
            }
            o->setPrefs.push_back(w);
        } else {
            *error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o->online && o->offline) {
        *error = "--online and --offline contradict each other";
        return false;
    }
    // Without the demo, the weather is the saved choice the level reads.
    if (o->weather >= 0 && o->demo.empty())
        o->setPrefs.push_back({SavedState::Weather.name, "int", std::to_string(o->weather)});
    return true;
}

// Writes in list order, so the last write to a key stands; the weather entry from ParseCommandLine
// comes after those of --set-pref and wins over them. A bad value stops the loop, but the writes
// before it have already been made.
bool ApplyPrefWrites(const std::vector<GameOptions::PrefWrite>& writes, std::string* error) {
    for (const auto& w : writes) {
        if (w.type == "int") {
            long long v = 0;
            if (!ParseInt(w.value, INT32_MIN, INT32_MAX, &v)) {
                *error = "--set-pref " + w.key + " int: '" + w.value + "' is not a 32-bit integer";
                return false;
            }
            PlayerPrefs::SetInt(w.key, int(v));
        } else if (w.type == "float") {
            float v = 0;
            if (!ParseFloat(w.value, &v)) {
                *error = "--set-pref " + w.key + " float: '" + w.value + "' is not a number";
                return false;
            }
            PlayerPrefs::SetFloat(w.key, v);
        } else {
            // Any type other than int or float ends up here, which relies on ParseCommandLine
            // having let through only the three known types.
            PlayerPrefs::SetString(w.key, w.value);
        }
    }
    return true;
}

std::string FormatFloat(float v) {
    char buf[32];
    // to_chars adds no closing zero, so the text ends at p. It writes 0.1f as "0.1", where
    // widening to double and printing all digits would show the rounding error.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

namespace {
// One key a line: tabs, newlines and backslashes inside keys or values are escaped.
std::string Escaped(const std::string& s) {
    // Backslashes are doubled too, so a real tab (written as \t) stays distinct from a backslash
    // followed by the letter t (written as \\t).
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}
} // namespace

std::string DumpPrefs() {
    std::ostringstream out;
    // Only keys and string values need escaping, since the text of a number holds no tab or
    // newline. The last branch expects a string: std::get would throw on any further type added to
    // the value.
    for (const auto& [key, value] : PlayerPrefs::All()) {
        out << Escaped(key) << '\t';
        if (auto* i = std::get_if<int>(&value))
            out << "int\t" << *i;
        else if (auto* f = std::get_if<float>(&value))
            out << "float\t" << FormatFloat(*f);
        else
            out << "string\t" << Escaped(std::get<std::string>(value));
        out << '\n';
    }
    return out.str();
}
