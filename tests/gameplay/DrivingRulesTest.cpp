/*
 * Feeds hand-made bus samples to DrivingRules, without a scene or physics, and checks the faults
 * and scores in the report. Drive holds one sample and moves it in fixed steps, handing it to the
 * rules after every step. A test sets the start state, samples once, then strings together Run()
 * and Turn() calls and reads Report(). The last tests work on the timetable and the report alone.
 */
#include "gameplay/judge/DrivingRules.h"
#include <gtest/gtest.h>

namespace {
constexpr float Step = 0.02f;

// A bus driven by a per-step rule from a start state, sampled every physics step.
struct Drive {
    DrivingRules rules;
    BusSample s;
    std::vector<std::uint8_t> red;

    // Starts the rules without any timetable stops. `red` has one entry per light, all off; a
    // StopLine's last value picks its entry.
    explicit Drive(std::vector<StopLine> lines = {}, std::vector<JunctionSquare> squares = {}) {
        rules.Begin(lines, squares, {});
        red.assign(4, 0);
    }
    void Sample() { rules.Step(s, red); }
    // Moves at the current velocity for `seconds`, changing it by `accel` each second.
    void Run(float seconds, Vector2 accel = {0, 0}) {
        // The small margin absorbs the rounding of repeated 0.02 sums, which could otherwise add a
        // 51st step to a 1 s run.
        for (float t = 0; t < seconds - 1e-4f; t += Step) {
            s.time += Step;
            s.velocity += accel * Step;
            s.front += s.velocity * Step;
            // Near standstill the old heading is kept, as normalizing a zero velocity would give
            // no direction.
            if (glm::length(s.velocity) > 0.1f) s.heading = glm::normalize(s.velocity);
            Sample();
        }
    }
    // Turns by `degrees` (positive: right) over `seconds` at constant speed.
    void Turn(float degrees, float seconds) {
        const float speed = glm::length(s.velocity);
        // Yaw is measured from +y towards +x, the reverse of the usual atan2 order, so a growing
        // yaw turns right: heading {0, 1} is 0 degrees and {1, 0} is 90.
        float yaw = std::atan2(s.heading.x, s.heading.y);
        const float rate = degrees * Mathf::Deg2Rad / seconds;
        for (float t = 0; t < seconds - 1e-4f; t += Step) {
            yaw += rate * Step;
            s.time += Step;
            s.heading = {std::sin(yaw), std::cos(yaw)};
            s.velocity = s.heading * speed;
            s.front += s.velocity * Step;
            Sample();
        }
    }
    const DrivingReport& Report() { return rules.Report(); }
};

StopLine LineAcross(float z) {
    return {{-5, z}, {5, z}, {0, 1}, 0};
}
} // namespace

TEST(DrivingRules, RedLightIsCrossingTheStopLineOnRedTheWayItFaces) {
    struct Case {
        bool red;
        float vz;
        int expected;
    };
    for (Case c : {Case{true, 10, 1}, {false, 10, 0}, {true, -10, 0}}) {
        Drive d({LineAcross(0)});
        // Starts 20 m away on the side it comes from; 4 s at 10 m/s carry it 20 m past the line.
        // The third case crosses a red line against its direction and counts nothing.
        d.s.front = {0, c.vz > 0 ? -20.f : 20.f};
        d.s.velocity = {0, c.vz};
        d.red[0] = c.red;
        d.Sample();
        d.Run(4);
        EXPECT_EQ(d.Report().red_lights, c.expected) << c.red << " " << c.vz;
    }
    // Beside the line's end is not across it.
    Drive d({LineAcross(0)});
    // x = 8 is 3 m beyond the line's end at 5.
    d.s.front = {8, -20};
    d.s.velocity = {0, 10};
    d.red[0] = 1;
    d.Sample();
    d.Run(4);
    EXPECT_EQ(d.Report().red_lights, 0);
}

TEST(DrivingRules, TurnsThroughAJunctionNeedThatSidesIndicatorInTheThreeSecondsBefore) {
    struct Case {
        float degrees;
        IndicatorState lit;
        float litBefore;
        int missed;
    };
    const IndicatorState L = IndicatorState::Left, R = IndicatorState::Right,
                         Off = IndicatorState::Off, Hazard = IndicatorState::All;
    // Hazard lights do not stand in for either side, and a bend of 40 degrees is not a turn. Four
    // seconds ahead is too early.
    for (Case c : {Case{90, R, 2, 0},
                   {90, Off, 0, 1},
                   {90, L, 2, 1},
                   {90, Hazard, 2, 1},
                   {90, R, 4, 1},
                   {-90, L, 1, 0},
                   {-90, R, 1, 1},
                   {-90, Hazard, 1, 1},
                   {40, Off, 0, 0}}) {
        // The square reaches 10 m each way from its centre, so from -40 its edge is 30 m off: 3.75
        // s at 8 m/s.
        Drive d({}, {{{0, 0}, {10, 10}}});
        d.s.front = {0, -40};
        d.s.velocity = {0, 8};
        d.Sample();
        // The square is reached after 3.75 s; light the indicator `litBefore` s before it.
        d.Run(3.75f - c.litBefore);
        d.s.indicator = c.lit;
        // Lit for just 0.1 s, so the rules have to remember it. In the 4 s case the run before
        // this gets -0.25 s and makes no step: the indicator lights 3.75 s before the edge, still
        // outside the three seconds.
        d.Run(0.1f);
        d.s.indicator = Off;
        // The extra 0.2 s puts the bus 1.6 m inside the square before it turns; the 3 s after the
        // turn take it out again.
        d.Run(c.litBefore - 0.1f + 0.2f);
        d.Turn(c.degrees, 1.5f);
        d.Run(3);
        EXPECT_EQ(d.Report().missed_indicators, c.missed)
            << c.degrees << " lit " << static_cast<int>(c.lit) << " " << c.litBefore << " s before";
    }
}

TEST(DrivingRules, LaneChangesNeedThatSidesIndicator) {
    struct Case {
        int to;
        IndicatorState lit;
        int missed;
    };
    // Lanes are numbered from the left: from lane 1, going to 2 is a move right and going to 0 a
    // move left.
    for (Case c : {Case{2, IndicatorState::Right, 0},
                   {2, IndicatorState::Off, 1},
                   {0, IndicatorState::Left, 0},
                   {0, IndicatorState::Right, 1}}) {
        Drive d;
        d.s.velocity = {0, 25};
        d.s.lane = 1;
        d.Sample();
        d.s.indicator = c.lit;
        d.Run(1);
        d.s.lane = c.to;
        d.Run(1);
        EXPECT_EQ(d.Report().missed_indicators, c.missed) << c.to;
    }
}

TEST(DrivingRules, HarshMovesJustOverEachLimitCountOncePerSecond) {
    struct Case {
        Vector2 accel;
        // A pointer to member lets each case name the counter it checks.
        int DrivingReport::*count;
        bool over;
    };
    const float b = DrivingRules::HarshBrake, a = DrivingRules::HarshAccel;
    for (Case c : {Case{{0, -(b - 0.1f)}, &DrivingReport::harsh_brakes, false},
                   {{0, -(b + 0.1f)}, &DrivingReport::harsh_brakes, true},
                   {{0, a - 0.1f}, &DrivingReport::harsh_accels, false},
                   {{0, a + 0.1f}, &DrivingReport::harsh_accels, true}}) {
        Drive d;
        d.s.velocity = {0, 15};
        d.Sample();
        d.Run(2.8f, c.accel);
        // Over the limit from about 0.5 s (the springs' filter): events then, 1 s and 2 s later.
        EXPECT_EQ(d.Report().*c.count, c.over ? 3 : 0) << c.accel.y;
        EXPECT_EQ(d.Report().comfort < 100, c.over) << c.accel.y;
    }
    // Cornering: at 10 m/s, a turn rate of v/r gives v^2/r sideways.
    for (float lateral : {DrivingRules::HarshCorner - 0.1f, DrivingRules::HarshCorner + 0.1f}) {
        Drive d;
        d.s.velocity = {0, 10};
        d.Sample();
        // Turn rate is lateral acceleration over speed: 2 m/s^2 at 10 m/s would be 0.2 rad/s,
        // about 11.5 degrees a second.
        const float degreesPerSecond = lateral / 10.f * Mathf::Rad2Deg;
        d.Turn(degreesPerSecond * 1.8f, 1.8f);
        // 1.8 s leaves room for two events, at about 0.5 s and 1 s later.
        EXPECT_EQ(d.Report().harsh_corners, lateral > DrivingRules::HarshCorner ? 2 : 0) << lateral;
    }
}

TEST(DrivingRules, PassengersStandingWithTheDoorsOpenCountHarshMovesDouble) {
    Drive closed, open;
    // Both drives make the same move and differ only in the doors, so any difference in the
    // reports comes from them.
    for (Drive* d : {&closed, &open}) {
        d->s.doorsOpen = d == &open;
        d->Sample();
        d->Run(0.5f, {0, 4}); // a jerk away from the kerb
    }
    EXPECT_EQ(closed.Report().harsh_accels, 1);
    EXPECT_EQ(open.Report().harsh_accels, 2);
    EXPECT_LT(open.Report().comfort, closed.Report().comfort);
}

TEST(DrivingRules, SpeedingCountsSecondsOverTheMarginAfterTwoSeconds) {
    struct Case {
        float kmh;
        float seconds;
        float counted;
    };
    // The margin is 5 km/h: 55 in a 50 zone is free, 56 is not. Of 5 s at 56 the first 2 are free,
    // so 3 count; 1.9 s never gets that far.
    for (Case c : {Case{56, 5, 3}, {55, 5, 0}, {60, 1.9f, 0}, {40, 10, 0}}) {
        Drive d;
        d.s.limitKmh = 50;
        d.s.velocity = {0, c.kmh / 3.6f};
        d.Sample();
        d.Run(c.seconds);
        d.s.velocity = {0, 40 / 3.6f};
        d.Run(1);
        EXPECT_NEAR(d.Report().speeding_s, c.counted, 0.05f) << c.kmh << " for " << c.seconds;
    }
    // limitKmh keeps its default here, and 108 km/h counts as no speeding.
    Drive noLimit;
    noLimit.s.velocity = {0, 30};
    noLimit.Sample();
    noLimit.Run(5);
    EXPECT_EQ(noLimit.Report().speeding_s, 0.f);
}

TEST(DrivingRules, DoorsOpenOnlyAtAStandstillAndCloseBeforeMovingOff) {
    struct Case {
        float openAt;
        float moveOff;
        int faults;
    };
    // Opening at 1 m/s still passes as standing; at 5 m/s it is a fault. A fault counts once, not
    // for every step it lasts.
    for (Case c : {Case{0, 0, 0}, {0, 3, 1}, {5, 0, 1}, {1, 0, 0}}) {
        Drive d;
        d.s.velocity = {0, c.openAt};
        d.Sample();
        d.s.doorsOpen = true;
        d.Run(1);
        d.s.velocity = {0, c.moveOff};
        d.Run(2);
        d.s.doorsOpen = false;
        d.Run(1);
        EXPECT_EQ(d.Report().door_faults, c.faults) << c.openAt << " " << c.moveOff;
    }
}

TEST(DrivingRules, TimetableFromTheRouteAtTheReferenceSpeedPlusDwell) {
    // The distances are per leg, not from the start. 36 km/h is 10 m/s, so 360 m take 36 s; after
    // 20 s of dwell, 720 m take 72 s more, which makes 128.
    auto stops = MakeTimetable({"Pick", "Final"}, {360, 720}, 36, 20);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_FLOAT_EQ(stops[0].scheduled_s, 36);
    EXPECT_FLOAT_EQ(stops[1].scheduled_s, 36 + 20 + 72);
    DrivingRules rules;
    rules.Begin({}, {}, stops);
    rules.Arrive(0, 66);  // 30 s late: on time
    rules.Arrive(1, 200); // 72 s late
    rules.Arrive(1, 120); // the first arrival holds
    rules.Arrive(7, 1);   // no such stop
    const DrivingReport& r = rules.Report();
    EXPECT_EQ(r.OnTimeStops(), 1);
    EXPECT_FLOAT_EQ(r.stops[1].LateSeconds(), 72);
    // A late stop reports 0 s early, not a negative number.
    EXPECT_FLOAT_EQ(r.stops[0].EarlySeconds(), 0);
}

TEST(DrivingReport, ScoreAndGradeFallWithFaults) {
    DrivingReport clean;
    EXPECT_EQ(clean.Score(), 100);
    EXPECT_STREQ(clean.Grade(), "A");
    DrivingReport careless;
    careless.red_lights = 1;
    careless.missed_indicators = 3;
    careless.speeding_s = 20;
    EXPECT_LT(careless.Score(), 60);
    DrivingReport crash;
    // Ten people hit must give 0, not a score below it.
    crash.pedestrians_hit = 10;
    EXPECT_EQ(crash.Score(), 0);
    EXPECT_STREQ(crash.Grade(), "F");
}

TEST(DrivingReport, JsonHoldsEveryField) {
    DrivingReport r;
    r.red_lights = 2;
    // 3.25 is exact in binary, so with one decimal it is a tie and comes out as 3.2, not 3.3.
    r.speeding_s = 3.25f;
    // The quotes in the name must come out escaped, and a stop never reached is written as null.
    // The first stop is 15.5 s late, which is still on time, so one counts.
    r.stops = {{"Stop \"A\"", 40, 55.5f}, {"Final", 100, std::nullopt}};
    r.distance_m = 1234.5f;
    const std::string json = r.ToJson("CityMode", 1);
    for (const char* field :
         {"\"mode\": \"CityMode\"", "\"level\": 1", "\"score\": ", "\"grade\": ",
          "\"red_lights\": 2", "\"missed_indicators\": 0", "\"speeding_s\": 3.2",
          "\"harsh_brakes\": 0", "\"harsh_accels\": 0", "\"harsh_corners\": 0", "\"comfort\": 100",
          "\"door_faults\": 0", "\"cars_hit\": 0", "\"pedestrians_hit\": 0", "\"objects_hit\": 0",
          "{\"name\": \"Stop \\\"A\\\"\", \"scheduled_s\": 40.0, \"arrived_s\": 55.5}",
          "\"arrived_s\": null", "\"on_time_stops\": 1", "\"distance_m\": 1234.5"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}
