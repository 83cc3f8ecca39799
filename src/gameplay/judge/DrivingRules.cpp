#include "gameplay/judge/DrivingRules.h"

namespace {
// Heading in degrees, clockwise from +z seen from above: a right turn adds.
float YawOf(Vector2 heading) {
    return std::atan2(heading.x, heading.y) * Mathf::Rad2Deg;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Whether segment p0-p1 meets segment a-b.
bool Crosses(Vector2 p0, Vector2 p1, Vector2 a, Vector2 b) {
    const Vector2 r = p1 - p0, q = b - a;
    const float d = Cross(r, q);
    if (std::fabs(d) < 1e-9f) return false;
    const float t = Cross(a - p0, q) / d, u = Cross(a - p0, r) / d;
    return t >= 0.f && t <= 1.f && u >= 0.f && u <= 1.f;
}

void Note(DrivingFault& fault, DrivingFault what) {
    if (fault == DrivingFault::None) fault = what;
}

// A move of the front further than this in one step is a respawn, not driving.
constexpr float TeleportMetres = 20.f;
} // namespace

void DrivingRules::Begin(std::span<const StopLine> stopLines,
                         std::span<const JunctionSquare> junctionSquares,
                         std::vector<ScheduledStop> timetable) {
    *this = DrivingRules{};
    lines.assign(stopLines.begin(), stopLines.end());
    squares.assign(junctionSquares.begin(), junctionSquares.end());
    report.stops = std::move(timetable);
}

DrivingFault DrivingRules::Step(const BusSample& s, std::span<const std::uint8_t> redSignals) {
    DrivingFault fault = DrivingFault::None;
    if (s.indicator == IndicatorState::Left) leftLit = s.time;
    if (s.indicator == IndicatorState::Right) rightLit = s.time;
    if (first) {
        first = false;
        last = s;
        for (size_t i = 0; i < squares.size(); ++i)
            if (squares[i].Contains(s.front)) inSquare = static_cast<int>(i);
        entryYaw = YawOf(s.heading);
        entryTime = s.time;
        return fault;
    }
    const float dt = s.time - last.time;
    if (dt <= 0.f) return fault; // paused
    if (glm::length(s.front - last.front) > TeleportMetres) {
        // A respawn: nothing was driven between the two places.
        last = s;
        inSquare = -1;
        overFor = 0.f;
        accel = {0, 0};
        return fault;
    }
    report.distance_m += glm::length(s.front - last.front);
    JudgeRedLights(s, redSignals, fault);
    JudgeTurns(s, fault);
    JudgeSpeed(s, dt, fault);
    JudgeComfort(s, dt, fault);
    JudgeDoors(s, fault);
    last = s;
    return fault;
}

// Red light: the front crosses a signalled junction's stop line, going the
// way the line faces, while that way's signal shows red.
void DrivingRules::JudgeRedLights(const BusSample& s, std::span<const std::uint8_t> redSignals,
                                  DrivingFault& fault) {
    const Vector2 moved = s.front - last.front;
    for (const StopLine& line : lines) {
        if (glm::dot(moved, line.approach) <= 0.f) continue;
        if (!Crosses(last.front, s.front, line.a, line.b)) continue;
        const bool red = line.signal >= 0 && static_cast<size_t>(line.signal) < redSignals.size() &&
                         redSignals[line.signal];
        if (!red) continue;
        ++report.red_lights;
        Note(fault, DrivingFault::RedLight);
    }
}

bool DrivingRules::IndicatedSince(IndicatorState side, float since) const {
    return (side == IndicatorState::Left ? leftLit : rightLit) >= since;
}

// Missed indicator: a heading change of over 45 degrees between entering and
// leaving a junction's square, or a move across a motorway lane line, without
// that side's indicator lit in the 3 s before (hazard lights are no signal).
void DrivingRules::JudgeTurns(const BusSample& s, DrivingFault& fault) {
    if (inSquare >= 0 && !squares[inSquare].Contains(s.front)) {
        const float turned = Mathf::DeltaAngle(entryYaw, YawOf(s.heading));
        if (std::fabs(turned) > TurnDegrees) {
            const IndicatorState side = turned > 0 ? IndicatorState::Right : IndicatorState::Left;
            if (!IndicatedSince(side, entryTime - IndicatorLookBack)) {
                ++report.missed_indicators;
                Note(fault, DrivingFault::MissedIndicator);
            }
        }
        inSquare = -1;
    }
    if (inSquare < 0) {
        for (size_t i = 0; i < squares.size(); ++i) {
            if (!squares[i].Contains(s.front)) continue;
            inSquare = static_cast<int>(i);
            entryYaw = YawOf(s.heading);
            entryTime = s.time;
            break;
        }
    }
    if (last.lane >= 0 && s.lane >= 0 && s.lane != last.lane) {
        const IndicatorState side =
            s.lane > last.lane ? IndicatorState::Right : IndicatorState::Left;
        if (!IndicatedSince(side, s.time - IndicatorLookBack)) {
            ++report.missed_indicators;
            Note(fault, DrivingFault::MissedIndicator);
        }
    }
}

// Speeding: seconds more than 5 km/h over the limit, counted once the bus has
// been over it for 2 s without a break.
void DrivingRules::JudgeSpeed(const BusSample& s, float dt, DrivingFault& fault) {
    speedKmh = glm::length(s.velocity) * 3.6f;
    if (s.limitKmh <= 0.f || speedKmh <= s.limitKmh + SpeedingMarginKmh) {
        overFor = 0.f;
        return;
    }
    const bool counting = overFor > SpeedingGrace;
    overFor += dt;
    if (overFor <= SpeedingGrace) return;
    report.speeding_s += counting ? dt : overFor - SpeedingGrace;
    if (!counting) {
        limitKmh = s.limitKmh;
        Note(fault, DrivingFault::Speeding);
    }
}

// Comfort: braking over 3 m/s^2, accelerating over 2.5 and cornering over 3
// are events, one of a kind per second; the mark falls with how far and how
// long the limits were passed. With the doors open (passengers standing at a
// stop) both count double.
void DrivingRules::JudgeComfort(const BusSample& s, float dt, DrivingFault& fault) {
    const Vector2 raw = (s.velocity - last.velocity) / dt;
    accel += (raw - accel) * (dt / (AccelSmoothing + dt));
    const float speed = glm::length(s.velocity);
    const Vector2 along = speed > 0.5f ? s.velocity / speed : s.heading;
    const float forward = glm::dot(accel, along);
    const float sideways = std::fabs(Cross(along, accel));
    const int weight = s.doorsOpen ? 2 : 1;

    comfortExcess +=
        weight * dt *
        (std::max(0.f, -forward / HarshBrake - 1.f) + std::max(0.f, forward / HarshAccel - 1.f) +
         std::max(0.f, sideways / HarshCorner - 1.f));
    auto event = [&](bool over, float& lastAt, int& count) {
        if (!over || s.time - lastAt < HarshRepeat) return;
        lastAt = s.time;
        count += weight;
        Note(fault, DrivingFault::Comfort);
    };
    event(-forward > HarshBrake, lastBrake, report.harsh_brakes);
    event(forward > HarshAccel, lastAccel, report.harsh_accels);
    event(sideways > HarshCorner, lastCorner, report.harsh_corners);
}

// Doors: opening them above walking speed, and moving off before they have
// closed, each once per opening.
void DrivingRules::JudgeDoors(const BusSample& s, DrivingFault& fault) {
    const float speed = glm::length(s.velocity);
    if (!s.doorsOpen) {
        movedWithDoorsOpen = false;
        return;
    }
    if (!last.doorsOpen && speed > WalkingSpeed) {
        ++report.door_faults;
        movedWithDoorsOpen = true; // the same opening is not judged twice
        Note(fault, DrivingFault::DoorsOpenedAtSpeed);
    } else if (!movedWithDoorsOpen && speed > MovingOff) {
        ++report.door_faults;
        movedWithDoorsOpen = true;
        Note(fault, DrivingFault::MovedOffWithDoorsOpen);
    }
}

void DrivingRules::Arrive(int index, float time) {
    if (index < 0 || static_cast<size_t>(index) >= report.stops.size()) return;
    if (!report.stops[index].arrived_s) report.stops[index].arrived_s = time;
}

const DrivingReport& DrivingRules::Report() {
    report.comfort = static_cast<int>(std::lround(100.f * std::exp(-comfortExcess / 2.f)));
    return report;
}
