// Cost of a windowed City frame: level 1 in the chase view at 1280x720, per
// quality level (0 low, 1 medium, 2 high) and weather (0 sunny, 4 night),
// simulation and render together, as a player's machine runs it. Needs a
// display; under Mesa's software GL run it as
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_city_render
// BUSGAME_RENDER_SHOT=prefix also writes the last frame of each case.
#include "app/GameServices.h"
#include "app/SavedState.h"
#include "content/scenes/Scenes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/window/Window.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {
void BM_CityWindowedFrame(benchmark::State& state) {
    const int quality = int(state.range(0)), weather = int(state.range(1));
    Log::SetQuiet(true);
    PlayerPrefs::UseMemory();
    WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.vsync = false;
    std::unique_ptr<FrontEnd> fe = CreateSdlFrontEnd(w);
    if (!fe) {
        state.SkipWithError("no window or GL context");
        return;
    }
    FrontEnd* screen = fe.get();
    auto engine = std::make_unique<Engine>();
    engine->buildList = GameBuildList();
    GameOptions options;
    options.seed = 1;
    options.ads = "nofill"; // no interstitial over the view
    auto services = std::make_unique<GameServices>(*engine, options, std::move(fe),
                                                   std::make_unique<NullMixer>(), true);
    Application::ForceReachability(true);
    SavedState::ModeName.Set("CityMode");
    SavedState::LevelIndexCityMode.Set(0);
    SavedState::Weather.Set(weather);
    SavedState::QualityIndex.Set(quality);
    engine->Boot("GamePlayCity");
    QualitySettings::SetQualityLevel(quality);
    for (int i = 0; i < 240; ++i) engine->Frame(1.f / 60.f); // loaded, uploaded, settled
    for (auto _ : state) engine->Frame(1.f / 60.f);
    state.counters["draw_calls"] = RenderStats::last().drawCalls;
    state.counters["triangles"] = double(RenderStats::last().triangles);
    if (const char* shot = std::getenv("BUSGAME_RENDER_SHOT"))
        screen->SaveScreenshot(std::string(shot) + ".q" + std::to_string(quality) + ".w" +
                               std::to_string(weather) + ".png");
    services.reset();
    engine.reset();
    Application::ForceReachability(std::nullopt);
    PlayerPrefs::UseMemory();
}
BENCHMARK(BM_CityWindowedFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 4}})
    ->ArgNames({"quality", "weather"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
} // namespace
