#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// One stop of a level's timetable: when the bus is due, and when it came.
struct ScheduledStop {
    std::string name;
    float scheduled_s = 0.f;
    std::optional<float> arrived_s;

    // Within this many seconds either side of the time is on time.
    static constexpr float OnTimeWindow = 30.f;
    bool OnTime() const {
        return arrived_s && *arrived_s >= scheduled_s - OnTimeWindow &&
               *arrived_s <= scheduled_s + OnTimeWindow;
    }
    float EarlySeconds() const { return arrived_s ? std::max(0.f, scheduled_s - *arrived_s) : 0.f; }
    float LateSeconds() const { return arrived_s ? std::max(0.f, *arrived_s - scheduled_s) : 0.f; }
};

// The timetable of a route: each stop is due after driving the legs before
// it at `referenceKmh` plus the dwell at each earlier stop.
std::vector<ScheduledStop> MakeTimetable(const std::vector<std::string>& names,
                                         const std::vector<float>& legMetres, float referenceKmh,
                                         float dwellSeconds);

// The driver's report of one level run. Field names are the report file's.
struct DrivingReport {
    int red_lights = 0;
    int missed_indicators = 0;
    float speeding_s = 0.f;
    int harsh_brakes = 0, harsh_accels = 0, harsh_corners = 0;
    int comfort = 100; // 0 to 100
    int door_faults = 0;
    int cars_hit = 0, pedestrians_hit = 0, objects_hit = 0;
    std::vector<ScheduledStop> stops;
    float distance_m = 0.f;

    int OnTimeStops() const;
    // 0 to 100 from every category; the grade is its letter.
    int Score() const;
    static const char* GradeOf(int score);
    const char* Grade() const { return GradeOf(Score()); }
    // The report file: the run's mode name and 1-based level, then the counts.
    std::string ToJson(const std::string& mode, int level) const;
};
