/*
 * Turns one run's fault counts and stop times into a score, a letter and a JSON text.
 * MakeTimetable supplies the due times; arrivals and counts are put in from outside, and the
 * report's methods only read them. ToJson works out score, grade and on-time count afresh, so call
 * it once the fields are final.
 */
#include "gameplay/judge/DrivingReport.h"
#include <cmath>
#include <cstdio>

// With legs of 0 and 500 m, 36 km/h (10 m/s) and a 20 s dwell, the stops are due at 0 s and 20 +
// 50 = 70 s. A missing leg counts as 0 m.
std::vector<ScheduledStop> MakeTimetable(const std::vector<std::string>& names,
                                         const std::vector<float>& legMetres, float referenceKmh,
                                         float dwellSeconds) {
    std::vector<ScheduledStop> stops;
    // The floor of 1 km/h keeps the division below from meeting zero.
    const float metresPerSecond = std::max(referenceKmh, 1.f) / 3.6f;
    float due = 0.f;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) due += dwellSeconds;
        due += (i < legMetres.size() ? legMetres[i] : 0.f) / metresPerSecond;
        stops.push_back({names[i], due, std::nullopt});
    }
    return stops;
}

int DrivingReport::OnTimeStops() const {
    int n = 0;
    for (const ScheduledStop& s : stops) n += s.OnTime();
    return n;
}

// One red light, 10 s of speeding, three harsh brakes and comfort 90 lose 15 + 10 + 6 + 2 = 33,
// giving 67, a C. Speeding and harsh driving are capped at 25 and 20 points.
int DrivingReport::Score() const {
    // What each fault costs, out of 100: the dangerous ones most.
    float lost = 15.f * red_lights + 5.f * missed_indicators + std::min(speeding_s, 25.f) +
                 std::min(2.f * (harsh_brakes + harsh_accels + harsh_corners), 20.f) +
                 0.2f * (100 - comfort) + 5.f * door_faults + 5.f * cars_hit +
                 20.f * pedestrians_hit + 2.f * objects_hit;
    // A stop never reached costs nothing here, though OnTimeStops does not count it either.
    for (const ScheduledStop& s : stops)
        if (s.arrived_s && !s.OnTime()) lost += 5.f;
    return std::clamp(static_cast<int>(std::lround(100.f - lost)), 0, 100);
}

const char* DrivingReport::GradeOf(int score) {
    if (score >= 90) return "A";
    if (score >= 75) return "B";
    if (score >= 60) return "C";
    if (score >= 40) return "D";
    return "F";
}

namespace {
void AppendString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, because a signed char would make the non-ASCII bytes of UTF-8 negative and send
    // them to the control character branch.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, float v) {
    char buf[32];
    // JSON has no NaN or infinity, so those are written as 0.0.
    std::snprintf(buf, sizeof buf, "%.1f", std::isfinite(v) ? v : 0.f);
    out += buf;
}

void AppendField(std::string& out, const char* key) {
    // A length over 1 means a field already follows the opening brace, so a comma is due.
    if (out.size() > 1) out += ", ";
    out += '"';
    out += key;
    out += "\": ";
}
} // namespace

std::string DrivingReport::ToJson(const std::string& mode, int level) const {
    std::string out = "{";
    auto integer = [&](const char* key, int v) {
        AppendField(out, key);
        out += std::to_string(v);
    };
    auto number = [&](const char* key, float v) {
        AppendField(out, key);
        AppendNumber(out, v);
    };
    AppendField(out, "mode");
    AppendString(out, mode);
    integer("level", level);
    integer("score", Score());
    AppendField(out, "grade");
    AppendString(out, Grade());
    integer("red_lights", red_lights);
    integer("missed_indicators", missed_indicators);
    number("speeding_s", speeding_s);
    integer("harsh_brakes", harsh_brakes);
    integer("harsh_accels", harsh_accels);
    integer("harsh_corners", harsh_corners);
    integer("comfort", comfort);
    integer("door_faults", door_faults);
    integer("cars_hit", cars_hit);
    integer("pedestrians_hit", pedestrians_hit);
    integer("objects_hit", objects_hit);
    AppendField(out, "stops");
    out += '[';
    for (size_t i = 0; i < stops.size(); ++i) {
        if (i) out += ", ";
        out += "{\"name\": ";
        AppendString(out, stops[i].name);
        out += ", \"scheduled_s\": ";
        AppendNumber(out, stops[i].scheduled_s);
        out += ", \"arrived_s\": ";
        if (stops[i].arrived_s)
            AppendNumber(out, *stops[i].arrived_s);
        else
            out += "null";
        out += '}';
    }
    out += ']';
    integer("on_time_stops", OnTimeStops());
    number("distance_m", distance_m);
    out += "}\n";
    return out;
}
