// Cost of the city: building its static world from the map file (meshes,
// colliders, props, the minimap's lane graph), and one rendered frame of the
// "CityPreview" scene headless and offscreen at 1280x720. BUSGAME_RENDER_SHOT=file.png
// also writes the last frame, to look at.
#include "BenchGame.h"
#include "content/city/CityPreviewScene.h"
#include "content/city/CityWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
const LevelData::Map& City() {
    static const LevelData::Map map = [] {
        std::string error;
        auto m = LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error);
        return m ? *m : LevelData::Map{};
    }();
    return map;
}

// Building the world into a fresh scene, and the first physics query that
// makes the colliders' shapes.
void BM_BuildCityWorld(benchmark::State& state) {
    const LevelData::Map& map = City();
    size_t objects = 0;
    for (auto _ : state) {
        Engine engine;
        engine.buildList.push_back(
            {"City", [&map](Scene&, std::shared_ptr<void>) { BuildCityWorld(map, nullptr); }});
        engine.Boot();
        benchmark::DoNotOptimize(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
        objects = 0;
        engine.activeScene()->ForEachObject([&](GameObject&) { ++objects; });
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_BuildCityWorld)->Unit(benchmark::kMillisecond);

// A frame of the preview scene without rendering: the world's static
// colliders in the physics step, the route's refresh, the UI layout.
void BM_CityPreviewHeadlessFrame(benchmark::State& state) {
    Engine engine;
    engine.buildList.push_back(CityPreviewScene());
    engine.Boot();
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_CityPreviewHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_CityPreviewFrame(benchmark::State& state) {
    QualitySettings::SetQualityLevel(int(state.range(0)));
    Engine engine;
    engine.buildList.push_back(CityPreviewScene());
    engine.Boot();
    std::unique_ptr<FrontEnd> fe = OffscreenScreen();
    if (!fe) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    engine.SetFrontEnd(fe.get());
    engine.Frame(1.f / 60.f); // uploads, glyphs and textures happen once
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.counters["draw_calls"] = RenderStats::last().drawCalls;
    state.counters["ui_draw_calls"] = RenderStats::last().uiDrawCalls;
    state.counters["triangles"] = double(RenderStats::last().triangles);
    state.counters["visible"] = RenderStats::last().visibleRenderers;
    if (const char* shot = std::getenv("BUSGAME_RENDER_SHOT"))
        fe->SaveScreenshot(std::string(shot) + ".q" + std::to_string(state.range(0)) + ".png");
    engine.SetFrontEnd(nullptr);
}
BENCHMARK(BM_CityPreviewFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace

// A rendered frame of the City level as the player sees it (chase camera,
// default quality), offscreen at 1280x720: its draw calls.
void BM_GamePlayCityFrame(benchmark::State& state) {
    BenchGame g("GamePlayCity", 2);
    std::unique_ptr<FrontEnd> fe = OffscreenScreen();
    if (!fe) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    g.engine->SetFrontEnd(fe.get());
    g.Frames(30);
    for (auto _ : state) g.Frames(1);
    state.counters["draw_calls"] = RenderStats::last().drawCalls;
    state.counters["ui_draw_calls"] = RenderStats::last().uiDrawCalls;
    state.counters["visible"] = RenderStats::last().visibleRenderers;
    if (const char* shot = std::getenv("BUSGAME_RENDER_SHOT"))
        fe->SaveScreenshot(std::string(shot) + ".city.png");
    g.engine->SetFrontEnd(nullptr);
}
BENCHMARK(BM_GamePlayCityFrame)->Unit(benchmark::kMillisecond);
