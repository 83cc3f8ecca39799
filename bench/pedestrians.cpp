// Cost of the city's pedestrians: building the walkable surface from the
// City map, one headless frame of 64 and 512 wandering pedestrians (crowd
// step, behaviour, locomotion) on it alone, and whole City frames with them.
#include "BenchGame.h"
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshSurface.h"
#include "traffic/AIContoller.h"
#include "traffic/CreateAI.h"
#include "traffic/DespawnWhenFar.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// The map is read on the first call and kept in a function-local static, so later calls return the
// same object without touching the file again.
const LevelData::Map& CityMap() {
    static const LevelData::Map map = [] {
        std::string error;
        return *LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error);
    }();
    return map;
}

// The source geometry is made once before the loop, so an iteration covers clearing the cache and
// building the surface, not collecting its input.
void BM_CityWalkableSurfaceBuild(benchmark::State& state) {
    Log::SetQuiet(true);
    NavMeshSource src = CityPedestrians::WalkableSource(CityMap());
    for (auto _ : state) {
        NavMeshBakeCache::ClearMemory(); // the bake itself, not the kept copy
        NavMeshSurface surface;
        benchmark::DoNotOptimize(surface.Build(src));
        state.counters["polygons"] = float(surface.polygonCount());
        state.counters["tiles"] = float(surface.tileCount());
    }
}
BENCHMARK(BM_CityWalkableSurfaceBuild)->Unit(benchmark::kMillisecond);

// A scene with just the walkable surface and its pedestrians, without the city's world or traffic.
// The constructor returns after 60 frames, so callers time a crowd already under way.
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
        // The inactive parent keeps the template itself out of the running scene. Clones are
        // instantiated without that parent and switched on one by one.
        templates->SetActive(false);
        GameObject* t = CityPedestrians::BuildTemplate(
            templates, "Pedestrian", {0x2e86c1, 0xc0392b, 0x27ae60, 0xf39c12}, {3, 3, 2, 2}, 1);
        // The fixed seed gives the same sequence of candidate points on each run, which keeps
        // results comparable.
        Random::InitState(1);
        // A point with no surface within 20 units costs a try but places nobody. The limit of 100
        // tries per pedestrian ends the loop on a sparse surface: 64 pedestrians get at most 6400
        // tries.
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

// A whole headless City frame (level 1, default traffic) with the spawner's
// pedestrians (Arg 0: the default cap) or with the cap raised and that many
// pedestrians placed round the bus at once.
void BM_CityFrameWithPedestrians(benchmark::State& state) {
    const int count = int(state.range(0));
    BenchGame g("GamePlayCity", 2);
    // With Arg 0 this whole block is skipped and the scene keeps the population its spawner makes.
    if (count > 0) {
        auto manager = AIContoller::manager;
        auto spawner = g.scene().FindPath("Traffic/Spawner")->GetComponent<CreateAI>();
        spawner->createHumans = false;
        for (const auto& root : g.scene().roots())
            if (root->CompareTag("Human")) GameObject::Destroy(root.get());
        // A frame runs between the Destroy calls and the rebuild, so the old pedestrians are not
        // torn down in the same frame as the new ones are set up.
        g.Frames(1);
        auto* surface = g.scene().GetSystem<NavMeshSurface>();
        surface->maxAgents = count;
        surface->Build(CityPedestrians::WalkableSource(CityMap()));
        manager->maxHumans = count;
        // The count is reset by hand because the loop below uses it as its own progress counter,
        // adding one for each pedestrian placed.
        manager->currentHumans = 0;
        const Vector3 bus = manager->player->position();
        Random::InitState(1);
        for (int tries = 0; manager->currentHumans < count && tries < count * 100; ++tries) {
            Vector3 at;
            if (!surface->SamplePosition(
                    bus + Vector3(Random::Range(-250.f, 250.f), 0, Random::Range(-250.f, 250.f)),
                    20.f, &at))
                continue;
            // The template follows the try number, not the number placed, so failed tries also
            // move it on. With three templates, successes at tries 0, 1 and 4 use templates 0, 1
            // and 1.
            GameObject* p = GameObject::Instantiate(
                manager->humanTemplates[size_t(tries) % manager->humanTemplates.size()].get(), at,
                Quat::identity);
            p->SetActive(true);
            p->GetComponent<DespawnWhenFar>()->clearDistance = 1e9f; // the count holds
            manager->currentHumans += 1;
        }
    }
    g.Frames(60); // paths found, everyone walking
    for (auto _ : state) g.Frames(1);
    int walking = 0;
    // Counts the tagged roots present after the timed frames, so the counter shows the population
    // actually there and not the one requested.
    for (const auto& root : g.scene().roots()) walking += root->CompareTag("Human");
    state.counters["pedestrians"] = double(walking);
}
BENCHMARK(BM_CityFrameWithPedestrians)->Arg(0)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);
} // namespace
