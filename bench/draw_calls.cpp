// Draw calls of the frames a player sees: each mode's level driven by the
// demo driver at medium quality, in every weather, drawn offscreen at
// 1280x720 as the windowed game draws them (3D view, sun shadows, UI). The
// counters are each pass's largest figure over the measured frames (draw
// calls, triangles and texture binds of every pass, the shadow map's and the
// UI's draw calls). And the
// merge of each level's static scenery, which its first drawn frame does.
// Run: build/bench/bench_draw_calls (skipped without an offscreen GL context)
#include "BenchGame.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "player/DemoDriver.h"
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
struct Level {
    const char* scene;
    const char* mode;
    const SavedState::IntKey* index;
    int level;
};
// City level 1, Highway level 2 and Offroad level 3 (no cut scene).
const Level kLevels[] = {{"GamePlayCity", "CityMode", &SavedState::LevelIndexCityMode, 0},
                         {"HighwayLevel1", "Highway", &SavedState::LevelIndexHighway, 1},
                         {"GamePlayOffroad", "Offroad", &SavedState::LevelIndexOffroad, 2}};

void Select(const Level& level) {
    SavedState::ModeName.Set(level.mode);
    level.index->Set(level.level);
}

void BM_DrawCalls(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    const int weather = int(state.range(1));
    std::unique_ptr<FrontEnd> screen = OffscreenScreen();
    if (!screen) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    BenchGame g(
        level.scene, 0,
        [&] {
            Select(level);
            SavedState::Weather.Set(weather);
            SavedState::QualityIndex.Set(1);
        },
        std::move(screen));
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    // Under way without drawing (software GL draws slowly), then drawn.
    g.engine->SetFrontEnd(nullptr);
    g.Frames(240);
    g.engine->SetFrontEnd(g.services->frontEnd());
    g.Frames(2); // uploads
    RenderStats most;
    for (auto _ : state) {
        g.Frames(1);
        const RenderStats& s = RenderStats::last();
        most.drawCalls = std::max(most.drawCalls, s.drawCalls);
        most.shadowDrawCalls = std::max(most.shadowDrawCalls, s.shadowDrawCalls);
        most.uiDrawCalls = std::max(most.uiDrawCalls, s.uiDrawCalls);
        most.visibleRenderers = std::max(most.visibleRenderers, s.visibleRenderers);
        most.triangles = std::max(most.triangles, s.triangles);
        most.textureBinds = std::max(most.textureBinds, s.textureBinds);
    }
    state.counters["draw_calls"] = most.drawCalls;
    state.counters["shadow_draw_calls"] = most.shadowDrawCalls;
    state.counters["ui_draw_calls"] = most.uiDrawCalls;
    state.counters["visible"] = most.visibleRenderers;
    state.counters["triangles"] = double(most.triangles);
    state.counters["texture_binds"] = most.textureBinds;
}
BENCHMARK(BM_DrawCalls)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}})
    ->ArgNames({"mode", "weather"})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

void BM_MergeStaticScenery(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    BenchGame g(level.scene, 1, [&] { Select(level); });
    const std::vector<MeshRenderer*>& renderers = RenderRegistry::Of(&g.scene())->renderers();
    StaticBatch batch;
    for (auto _ : state) batch.Build(renderers);
    size_t vertices = 0;
    for (const StaticBatch::Batch& b : batch.batches()) vertices += b.mesh->vertices.size();
    state.counters["members"] = double(batch.memberCount());
    state.counters["meshes"] = double(batch.batches().size());
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_MergeStaticScenery)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMillisecond);
} // namespace
