// The Offroad scene headless: a frame while the demo driver drives a level
// (the bus on the height field, the grip hook, the villagers), the scene's
// build with its preparation, and one probe ray down onto the height field.
// Run: build/bench/bench_offroad
#include "BenchGame.h"
#include "app/SavedState.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/physics/Physics.h"
#include "player/DemoDriver.h"
#include <benchmark/benchmark.h>

namespace {
// Level 2 (no cut scene), the demo driver at the wheel from the first frame;
// frames 3 s into the drive onwards.
void BM_OffroadFrame(benchmark::State& state) {
    BenchGame g("GamePlayOffroad", 1, [] { SelectOffroad(1); });
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    g.Frames(180);
    for (auto _ : state) g.Frames(1);
}

// The scene from nothing to its first frame: files read, terrain, tracks and
// meshes made, objects built; with the villagers' surface cached by an
// earlier load, and baked again.
void BM_BuildOffroad(benchmark::State& state) {
    {
        BenchGame warm("GamePlayOffroad", 1, [] { SelectOffroad(0); });
    }
    for (auto _ : state) {
        BenchGame g("GamePlayOffroad", 1, [] { SelectOffroad(0); });
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}
void BM_BuildOffroadBakingItsSurface(benchmark::State& state) {
    for (auto _ : state) {
        NavMeshBakeCache::ClearMemory();
        BenchGame g("GamePlayOffroad", 1, [] { SelectOffroad(0); });
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}

// One ray straight down from 200 m onto the terrain, at points spread over
// the land (trees, rocks and houses in the world, as in play).
void BM_HeightFieldProbe(benchmark::State& state) {
    BenchGame g("GamePlayOffroad", 2, [] { SelectOffroad(0); });
    uint32_t k = 1;
    long hits = 0;
    for (auto _ : state) {
        k = k * 1664525u + 1013904223u;
        float x = float(k % 1400u) - 700.f, z = float((k >> 11) % 1400u) - 700.f;
        RayHit hit;
        hits += Physics::Raycast({x, 200.f, z}, {0, -1, 0}, 400.f, LayerMask::Everything(), &hit);
    }
    state.counters["hit_share"] = double(hits) / double(std::max<int64_t>(1, state.iterations()));
}
} // namespace

BENCHMARK(BM_OffroadFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_BuildOffroad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildOffroadBakingItsSurface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeightFieldProbe)->Unit(benchmark::kMicrosecond);
