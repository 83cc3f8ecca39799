// The Highway's costs, headless: a frame of level 1 with the demo driver on
// the motorway among traffic at the scene's caps, and the scene's build with
// its preparation (files, layout, ground, walkable surface).
// Run: build/bench/bench_highway
#include "BenchGame.h"
#include "player/DemoDriver.h"
#include "traffic/AIContoller.h"
#include <benchmark/benchmark.h>

namespace {
void BM_HighwayFrame(benchmark::State& state) {
    BenchGame g("HighwayLevel0", 1, [] { SelectHighway(0); });
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    g.Frames(60 * 40); // under way, traffic placed around the bus
    for (auto _ : state) g.Frames(1);
    auto m = AIContoller::manager;
    state.counters["cars"] = m ? double(m->currentVehicles) : 0.;
    state.counters["cap"] = m ? double(m->maxVehicles) : 0.;
}

void BM_BuildHighway(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame g("HighwayLevel2", 1, [] { SelectHighway(2); });
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}
} // namespace

BENCHMARK(BM_HighwayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildHighway)->Unit(benchmark::kMillisecond)->Iterations(10);
