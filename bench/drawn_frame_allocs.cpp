// Heap allocations of drawn frames: the most any one frame asked for while
// the real renderer drew it into an offscreen GL context at 1280x720, as the
// windowed game draws (3D view, sun shadows, UI, ad panels, present pass).
// Each mode's level runs with the demo driver at the wheel, sunny, medium
// quality; the main menu idles. The first kWarmUp drawn frames are left out: they
// build the shader variants and fill the glyph atlas. What the GL driver
// allocates is counted apart (see CountingNew.h), so the figure is the game's
// own.
// Run: build/bench/bench_drawn_frame_allocs (skipped without an offscreen GL
// context)
#include "BenchGame.h"
#include "CountingNew.h"
#include "platform/core/GameObject.h"
#include "player/DemoDriver.h"
#include <benchmark/benchmark.h>

namespace {
// Two seconds of frames: the programs of the world's look and each label's
// glyphs are made in them.
constexpr int kWarmUp = 60;
constexpr int kMeasured = 300;

void MaxAllocsPerDrawnFrame(benchmark::State& state, const char* scene, bool drive,
                            const std::function<void()>& before) {
    std::unique_ptr<FrontEnd> screen = OffscreenScreen();
    if (!screen) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    long worst = 0, worstFrame = 0, total = 0, driver = 0;
    for (auto _ : state) {
        BenchGame g(scene, 0, before, std::move(screen));
        if (drive) GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
        g.Frames(kWarmUp);
        const long driverBefore = CountingNew::Driver();
        CountingNew::SortOutDriver(true);
        for (int f = 0; f < kMeasured; ++f) {
            const long at = CountingNew::Count();
            g.Frames(1);
            const long n = CountingNew::Count() - at;
            total += n;
            if (n > worst) worst = n, worstFrame = kWarmUp + f;
        }
        CountingNew::SortOutDriver(false);
        driver = CountingNew::Driver() - driverBefore;
    }
    state.counters["max_allocs"] = double(worst);
    state.counters["at_frame"] = double(worstFrame);
    state.counters["allocs_per_frame"] = double(total) / kMeasured;
    state.counters["driver_allocs"] = double(driver); // all measured frames, left out above
}

void BM_MaxAllocsPerDrawnFrameCity(benchmark::State& s) {
    MaxAllocsPerDrawnFrame(s, "GamePlayCity", true, [] {
        SavedState::Weather.Set(0);
        SavedState::QualityIndex.Set(1);
    });
}
// A level of another mode, sunny, medium quality: Highway level 2 and
// Offroad level 3, as the draw-call figures take them.
std::function<void()> ModeLevel(const char* mode, const SavedState::IntKey& index, int level) {
    return [=, &index] {
        SavedState::ModeName.Set(mode);
        index.Set(level);
        SavedState::Weather.Set(0);
        SavedState::QualityIndex.Set(1);
    };
}
void BM_MaxAllocsPerDrawnFrameHighway(benchmark::State& s) {
    MaxAllocsPerDrawnFrame(s, "HighwayLevel1", true,
                           ModeLevel("Highway", SavedState::LevelIndexHighway, 1));
}
void BM_MaxAllocsPerDrawnFrameOffroad(benchmark::State& s) {
    MaxAllocsPerDrawnFrame(s, "GamePlayOffroad", true,
                           ModeLevel("Offroad", SavedState::LevelIndexOffroad, 2));
}
void BM_MaxAllocsPerDrawnFrameMenu(benchmark::State& s) {
    MaxAllocsPerDrawnFrame(s, "MainMenu", false, [] { SavedState::QualityIndex.Set(1); });
}
} // namespace

BENCHMARK(BM_MaxAllocsPerDrawnFrameCity)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerDrawnFrameHighway)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerDrawnFrameOffroad)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaxAllocsPerDrawnFrameMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
