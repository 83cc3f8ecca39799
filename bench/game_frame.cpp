// Frame costs of the game's own scenes, headless, and heap allocations in an
// idle frame. Run: build/bench/bench_game_frame
#include "BenchGame.h"
#include "CountingNew.h"
#include "content/level/LevelData.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "player/DemoDriver.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
void SceneFrame(benchmark::State& state, const char* scene) {
    BenchGame g(scene, 120); // settled
    long before = CountingNew::Count();
    long frames = 0;
    for (auto _ : state) {
        g.Frames(1);
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(CountingNew::Count() - before) / double(std::max(1L, frames));
}

void BM_MainMenuFrame(benchmark::State& s) {
    SceneFrame(s, "MainMenu");
}
void BM_CityFrame(benchmark::State& s) {
    SceneFrame(s, "GamePlayCity");
}

// The City with twenty roads of 1000 points each (a ring of 3 km radius
// joined to the shipped grid): a traffic waypoint, and so a fixed trigger,
// per point, 20000 more fixed colliders than the shipped map has.
void BM_CityFrameLongRoads(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path shipped = LevelData::AssetDir();
    const fs::path dir = fs::temp_directory_path() / "busgame-bench-long-roads";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy(shipped / "levels", dir / "levels", fs::copy_options::recursive);
    nlohmann::json m = nlohmann::json::parse(std::ifstream(shipped / "levels/city/map.json"));
    constexpr double kRadius = 3000.0, kTau = 6.283185307179586;
    auto at = [](double a) { return nlohmann::json{kRadius * std::cos(a), kRadius * std::sin(a)}; };
    for (int r = 0; r < 20; ++r) {
        nlohmann::json points = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i) points.push_back(at(kTau * (r + i / 999.0) / 20.0));
        m["roads"].push_back({{"id", "long" + std::to_string(r)}, {"points", points}});
        m["junctions"].push_back(
            {{"id", "ring" + std::to_string(r)}, {"position", at(kTau * r / 20.0)}});
    }
    m["roads"].push_back({{"id", "link"}, {"points", {{400, 0}, {kRadius, 0}}}});
    m["extent"] = {8000, 8000};
    std::ofstream(dir / "levels/city/map.json") << m.dump();
    setenv("BUSGAME_ASSET_DIR", dir.c_str(), 1);
    SceneFrame(state, "GamePlayCity");
    unsetenv("BUSGAME_ASSET_DIR");
    fs::remove_all(dir);
}

// The most heap allocations any one frame made over 3000 frames (50 s of
// play) from the scene's first frame on: spawns, despawns and signal
// changes included. The Highway and Offroad are driven by the demo driver,
// so the bus meets their traffic, checkpoints and villagers.
void MaxAllocsPerFrame(benchmark::State& state, const char* scene,
                       const std::function<void()>& before = {}, bool drive = false) {
    long worst = 0, worstFrame = 0;
    for (auto _ : state) {
        BenchGame g(scene, 1, before);
        if (drive) GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
        for (int f = 0; f < 3000; ++f) {
            long before = CountingNew::Count();
            g.Frames(1);
            long n = CountingNew::Count() - before;
            if (n > worst) worst = n, worstFrame = f;
        }
    }
    state.counters["max_allocs"] = double(worst);
    state.counters["at_frame"] = double(worstFrame);
}
void BM_MaxAllocsPerFrameCity(benchmark::State& s) {
    MaxAllocsPerFrame(s, "GamePlayCity");
}
void BM_MaxAllocsPerFrameMenu(benchmark::State& s) {
    MaxAllocsPerFrame(s, "MainMenu");
}
void BM_MaxAllocsPerFrameHighway(benchmark::State& s) {
    MaxAllocsPerFrame(
        s, "HighwayLevel0", [] { SelectHighway(0); }, true);
}
void BM_MaxAllocsPerFrameOffroad(benchmark::State& s) {
    MaxAllocsPerFrame(
        s, "GamePlayOffroad", [] { SelectOffroad(1); }, true);
}
// The City driven by the demo driver in each weather (sun, rain, snow,
// storm, night): the bus on its route, stops, passengers and the sky's
// effects.
void BM_MaxAllocsPerFrameCityDriven(benchmark::State& s) {
    const int weather = int(s.range(0));
    MaxAllocsPerFrame(
        s, "GamePlayCity", [weather] { SavedState::Weather.Set(weather); }, true);
}

// Launch to an interactive main menu, the splash's wait left out.
void BM_BuildMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame g("MainMenu", 1);
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}

// The City as it loads once its walkable surface was baked at an earlier
// load (kept by the map's hash), and with the bake itself.
void BM_BuildCity(benchmark::State& state) {
    { BenchGame warm("GamePlayCity", 1); }
    for (auto _ : state) {
        BenchGame g("GamePlayCity", 1);
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}
void BM_BuildCityBakingItsSurface(benchmark::State& state) {
    for (auto _ : state) {
        NavMeshBakeCache::ClearMemory();
        BenchGame g("GamePlayCity", 1);
        benchmark::DoNotOptimize(g.engine->activeScene());
    }
}
} // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrameLongRoads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaxAllocsPerFrameCity)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerFrameMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerFrameHighway)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerFrameOffroad)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerFrameCityDriven)
    ->DenseRange(0, 4)
    ->ArgName("weather")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildCityBakingItsSurface)->Unit(benchmark::kMillisecond)->Iterations(5);
