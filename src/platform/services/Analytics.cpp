/*
 * Turns each event into one line of JSON and appends it to the file named by SetFile. The LogEvent
 * forms build the text, pass their strings through Quote and hand the result to Append, which
 * drops it while no path is set.
 */
#include "platform/services/Analytics.h"
#include "platform/core/Log.h"
#include <cstdio>
#include <fstream>

namespace {
std::string file;

std::string Quote(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, so bytes of 0x80 and above take the default branch unchanged and UTF-8
    // text survives; as negative chars they would count as control characters.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

void Append(const std::string& line) {
    if (file.empty()) return;
    std::ofstream f(file, std::ios::app);
    if (!f) {
        Log::Warning("analytics: cannot write " + file);
        return;
    }
    f << line << '\n';
}
} // namespace

void Analytics::SetFile(const std::string& path) {
    file = path;
}

void Analytics::LogEvent(const std::string& name) {
    Append("{\"event\":" + Quote(name) + "}");
}

void Analytics::LogEvent(const std::string& name, const std::string& p, const std::string& v) {
    Append("{\"event\":" + Quote(name) + ",\"params\":{" + Quote(p) + ":" + Quote(v) + "}}");
}

void Analytics::LogEvent(const std::string& name, const std::string& p, double v) {
    char buf[64];
    // Seventeen significant digits are enough to read the same double back: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    Append("{\"event\":" + Quote(name) + ",\"params\":{" + Quote(p) + ":" + buf + "}}");
}
