// Cost of the driving judge's rules and of recording a step's inputs: one
// physics step of a bus driving a City-sized set of stop lines and junction
// squares, judged; and one step's inputs quantized and kept, as a level run
// records them.
#include "gameplay/judge/DrivingRules.h"
#include "gameplay/replay/ReplayFile.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {
// A grid of junctions 80 m apart, each with a square and four stop lines.
void CityJunctions(std::vector<StopLine>& lines, std::vector<JunctionSquare>& squares) {
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) {
            const Vector2 c{x * 80.f, z * 80.f};
            squares.push_back({c, {9, 9}});
            const int signal = int(squares.size() - 1) * 2;
            lines.push_back({c + Vector2(-9, -10), c + Vector2(0, -10), {0, 1}, signal});
            lines.push_back({c + Vector2(0, 10), c + Vector2(9, 10), {0, -1}, signal});
            lines.push_back({c + Vector2(-10, 0), c + Vector2(-10, 9), {1, 0}, signal + 1});
            lines.push_back({c + Vector2(10, -9), c + Vector2(10, 0), {-1, 0}, signal + 1});
        }
}

void BM_DrivingJudgeStep(benchmark::State& state) {
    std::vector<StopLine> lines;
    std::vector<JunctionSquare> squares;
    CityJunctions(lines, squares);
    std::vector<std::uint8_t> red(squares.size() * 2, 0);
    DrivingRules rules;
    rules.Begin(lines, squares, MakeTimetable({"Pick", "Final"}, {400, 900}, 30, 20));
    BusSample s;
    s.limitKmh = 50;
    s.indicator = IndicatorState::Right;
    float t = 0;
    for (auto _ : state) {
        // A weaving drive along the grid, fast enough to break every rule now and then.
        t += 0.02f;
        const float yaw = std::sin(t * 0.3f) * 1.2f;
        s.time = t;
        s.heading = {std::sin(yaw), std::cos(yaw)};
        s.velocity = s.heading * (14.f + 4.f * std::sin(t));
        s.front += s.velocity * 0.02f;
        if (s.front.y > 600.f) s.front = {s.front.x, 0.f};
        red[static_cast<size_t>(t) % red.size()] ^= 1;
        benchmark::DoNotOptimize(rules.Step(s, red));
    }
}
BENCHMARK(BM_DrivingJudgeStep);

void BM_ReplayRecordStep(benchmark::State& state) {
    ReplayFile file;
    file.steps.reserve(3600 * 50);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        if (file.steps.size() == file.steps.capacity()) file.steps.clear();
        file.steps.push_back(ReplayStep::From(std::sin(t), 0.7f, 0.f, false));
        benchmark::DoNotOptimize(file.steps.back());
    }
}
BENCHMARK(BM_ReplayRecordStep);
} // namespace
