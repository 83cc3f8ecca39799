#pragma once
#include "gameplay/judge/DrivingReport.h"
#include "platform/core/Math.h"
#include "platform/vehicle/IndicatorState.h"
#include <cstdint>
#include <span>
#include <vector>

// The player's bus in one physics step, as the judge reads it. Positions and
// directions are on the ground plane (x, z).
struct BusSample {
    float time = 0.f;                               // game time, seconds
    Vector2 front{0, 0};                            // centre of the bus's front end
    Vector2 heading{0, 1};                          // unit forward
    Vector2 velocity{0, 0};                         // metres per second
    IndicatorState indicator = IndicatorState::Off; // All is the hazard lights
    bool doorsOpen = false;
    float limitKmh = 0.f; // the limit where the bus is; 0 where none applies
    int lane = -1;        // motorway lane, 0 the leftmost; -1 off the lanes
};

// A signalled junction's stop line, crossed in `approach` by traffic that
// `signal` holds.
struct StopLine {
    Vector2 a{0, 0}, b{0, 0};
    Vector2 approach{0, 1}; // unit
    int signal = 0;
};

// A junction's square: a turn is judged from the heading on entering it to
// the heading on leaving it.
struct JunctionSquare {
    Vector2 centre{0, 0};
    Vector2 halfSize{0, 0};
    bool Contains(Vector2 p) const {
        return std::fabs(p.x - centre.x) <= halfSize.x && std::fabs(p.y - centre.y) <= halfSize.y;
    }
};

// What one step found; the first fault of the step, for the driving toast.
enum class DrivingFault : std::uint8_t {
    None,
    RedLight,
    MissedIndicator,
    Speeding,
    Comfort,
    MovedOffWithDoorsOpen,
    DoorsOpenedAtSpeed,
};

// The road rules, comfort, doors and timetable of one level run, judged step
// by step from samples of the bus. Knows no scene: the component that owns it
// samples the bus and the signals. Allocates only in Begin.
class DrivingRules {
public:
    // The rules' thresholds, as a driver's handbook would state them.
    static constexpr float SpeedingMarginKmh = 5.f;   // over the limit by more than this
    static constexpr float SpeedingGrace = 2.f;       // seconds over it before they count
    static constexpr float IndicatorLookBack = 3.f;   // seconds before a turn or lane change
    static constexpr float TurnDegrees = 45.f;        // heading change through a square
    static constexpr float HarshBrake = 3.f;          // m/s^2 of deceleration
    static constexpr float HarshAccel = 2.5f;         // m/s^2 of acceleration
    static constexpr float HarshCorner = 3.f;         // m/s^2 sideways
    static constexpr float HarshRepeat = 1.f;         // one event of a kind per second
    static constexpr float WalkingSpeed = 6.f / 3.6f; // m/s: doors may open below it
    static constexpr float MovingOff = 1.f;           // m/s: the bus has moved off
    static constexpr float AccelSmoothing = 0.15f;    // s: springs and bumps filtered out

    // The level's stop lines, junction squares and timetable; clears the counts.
    void Begin(std::span<const StopLine> stopLines, std::span<const JunctionSquare> squares,
               std::vector<ScheduledStop> timetable);

    // One physics step; `redSignals[i]` tells whether signal i shows red to
    // its stop lines now. Returns the step's first fault, or None.
    DrivingFault Step(const BusSample& s, std::span<const std::uint8_t> redSignals);

    // The bus reached stop `index` of the timetable at `time`.
    void Arrive(int index, float time);
    void HitCar() { ++report.cars_hit; }
    void HitPedestrian() { ++report.pedestrians_hit; }
    void HitObject() { ++report.objects_hit; }

    // The counts so far, with the comfort mark and the score brought up to date.
    const DrivingReport& Report();
    // How far over the limit the last speeding fault was, for its toast.
    float SpeedKmh() const { return speedKmh; }
    float LimitKmh() const { return limitKmh; }

private:
    void JudgeRedLights(const BusSample& s, std::span<const std::uint8_t> redSignals,
                        DrivingFault& fault);
    void JudgeTurns(const BusSample& s, DrivingFault& fault);
    void JudgeSpeed(const BusSample& s, float dt, DrivingFault& fault);
    void JudgeComfort(const BusSample& s, float dt, DrivingFault& fault);
    void JudgeDoors(const BusSample& s, DrivingFault& fault);
    bool IndicatedSince(IndicatorState side, float since) const;

    std::vector<StopLine> lines;
    std::vector<JunctionSquare> squares;
    DrivingReport report;

    bool first = true;
    BusSample last;
    // Indicators: when each side was last lit (hazards do not count).
    float leftLit = -1e9f, rightLit = -1e9f;
    // Turns: the square the front is in, with the heading and time on entry.
    int inSquare = -1;
    float entryYaw = 0.f, entryTime = 0.f;
    // Speeding: how long the bus has been over the limit without a break.
    float overFor = 0.f;
    float speedKmh = 0.f, limitKmh = 0.f;
    // Comfort: filtered accelerations, each kind's last event, the weighted excess.
    Vector2 accel{0, 0};
    float lastBrake = -1e9f, lastAccel = -1e9f, lastCorner = -1e9f;
    float comfortExcess = 0.f;
    // Doors: one fault each per opening.
    bool movedWithDoorsOpen = false;
};
