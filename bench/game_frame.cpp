// Frame costs of the game's own scenes, headless, and heap allocations in an
// idle frame. Run: build/bench/bench_game_frame
#include "app/GameServices.h"
#include "app/SavedState.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
} // namespace

// Counts every allocation; the replaced deletes pair with this malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
struct Game {
    Engine engine;
    std::unique_ptr<GameServices> services;
    explicit Game(const std::string& scene) {
        Log::SetQuiet(true);
        engine.buildList = GameBuildList();
        GameOptions o;
        o.headless = true;
        o.seed = 1;
        services = std::make_unique<GameServices>(engine, o, nullptr, nullptr, true);
        SavedState::ModeName.Set("CityMode");
        engine.Boot(scene);
        for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f); // settle
    }
    ~Game() {
        services.reset();
        PlayerPrefs::UseMemory();
    }
};

void SceneFrame(benchmark::State& state, const char* scene) {
    Game g(scene);
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        g.engine.Frame(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(allocations.load() - before) / double(std::max(1L, frames));
}

void BM_MainMenuFrame(benchmark::State& s) {
    SceneFrame(s, "MainMenu");
}
void BM_CityFrame(benchmark::State& s) {
    SceneFrame(s, "GamePlayCity");
}

// Launch to an interactive main menu, the splash's wait left out.
void BM_BuildMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        Game g("MainMenu");
        benchmark::DoNotOptimize(g.engine.activeScene());
    }
}

void BM_BuildCity(benchmark::State& state) {
    for (auto _ : state) {
        Game g("GamePlayCity");
        benchmark::DoNotOptimize(g.engine.activeScene());
    }
}
} // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->Iterations(3);
