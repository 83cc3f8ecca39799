// Cost of the city's pedestrians: building the walkable surface from the
// City map, and one headless frame of 64 and 512 wandering pedestrians
// (crowd step, behaviour, locomotion) on it.
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {
const LevelData::Map& CityMap() {
    static const LevelData::Map map = [] {
        std::string error;
        return *LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error);
    }();
    return map;
}

void BM_CityWalkableSurfaceBuild(benchmark::State& state) {
    Log::SetQuiet(true);
    NavMeshSource src = CityPedestrians::WalkableSource(CityMap());
    for (auto _ : state) {
        NavMeshSurface surface;
        benchmark::DoNotOptimize(surface.Build(src));
        state.counters["polygons"] = float(surface.polygonCount());
        state.counters["tiles"] = float(surface.tileCount());
    }
}
BENCHMARK(BM_CityWalkableSurfaceBuild)->Unit(benchmark::kMillisecond);

struct Crowd {
    Engine engine;
    explicit Crowd(int count) {
        Log::SetQuiet(true);
        engine.buildList.push_back(
            {"Bench", [count](Scene& s, std::shared_ptr<void>) { Build(s, count); }});
        engine.Boot();
        Frames(60); // paths found, everyone walking
    }
    static void Build(Scene& s, int count) {
        auto& surface = s.GetOrAddSystem<NavMeshSurface>();
        surface.maxAgents = count;
        surface.Build(CityPedestrians::WalkableSource(CityMap()));
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        GameObject* t = CityPedestrians::BuildTemplate(
            templates, "Pedestrian", {0x2e86c1, 0xc0392b, 0x27ae60, 0xf39c12}, {3, 3, 2, 2}, 1);
        Random::InitState(1);
        for (int placed = 0, tries = 0; placed < count && tries < count * 100; ++tries) {
            Vector3 p(Random::Range(-500.f, 500.f), 0.15f, Random::Range(-500.f, 500.f));
            Vector3 at;
            if (!surface.SamplePosition(p, 20.f, &at)) continue;
            GameObject::Instantiate(t, at, Quat::identity)->SetActive(true);
            ++placed;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
};

void BM_PedestrianFrame(benchmark::State& state) {
    Crowd crowd(int(state.range(0)));
    for (auto _ : state) crowd.Frames(1);
    state.counters["agents"] = float(state.range(0));
}
BENCHMARK(BM_PedestrianFrame)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);
} // namespace
