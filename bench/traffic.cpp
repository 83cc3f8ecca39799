// Cost of the city's traffic: a whole headless frame of "GamePlayCity" with
// the default cap (up to 8 cars) and with 64 and 512 cars placed on the
// network; and one car's share: its six probes plus one drive step.
#include "app/GameServices.h"
#include "app/SavedState.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/CreateAI.h"
#include "traffic/DespawnWhenFar.h"
#include "traffic/Node.h"
#include "traffic/VehicleControl.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {
struct City {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<GameServices> services;

    explicit City(int cars) {
        Log::SetQuiet(true);
        PlayerPrefs::UseMemory();
        engine->buildList = GameBuildList();
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        services = std::make_unique<GameServices>(*engine, options, nullptr, nullptr, true);
        Application::ForceReachability(true);
        SavedState::ModeName.Set("CityMode");
        SavedState::LevelIndexCityMode.Set(0);
        engine->Boot("GamePlayCity");
        Frames(2);
        if (cars > 0) Place(cars);
        Frames(30); // let the cars start
    }
    ~City() {
        services.reset();
        engine.reset();
        Application::ForceReachability(std::nullopt);
        PlayerPrefs::UseMemory();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    // Cars on the network's waypoints in turn, wherever they are.
    void Place(int cars) {
        auto m = AIContoller::manager;
        auto spawner = engine->activeScene()->FindPath("Traffic/Spawner")->GetComponent<CreateAI>();
        m->maxVehicles = cars;
        spawner->createVehicles = false;
        spawner->offsetDistance = 0.01f;
        std::vector<Ref<Node>> nodes =
            engine->activeScene()->FindPath("TrafficNetwork")->GetComponentsInChildren<Node>();
        for (size_t i = 0; m->currentVehicles < cars && i < nodes.size() * 4; ++i) {
            spawner->InstantiateVehicle(*nodes[i % nodes.size()]);
            // Kept however far they are from the bus, so the count holds.
            if (auto car = spawner->AiVehicleCreated)
                car->GetComponent<DespawnWhenFar>()->clearDistance = 1e9f;
        }
    }
    int Cars() {
        int n = 0;
        for (const auto& r : engine->activeScene()->roots()) n += r->name == "AIVehicle";
        return n;
    }
};

void BM_CityFrameWithTraffic(benchmark::State& state) {
    City city(int(state.range(0)));
    for (auto _ : state) city.Frames(1);
    state.counters["cars"] = double(city.Cars());
}
BENCHMARK(BM_CityFrameWithTraffic)->Arg(0)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

// One car's six probes as its driver casts them, and one drive step.
void BM_CarProbesAndDriveStep(benchmark::State& state) {
    City city(64);
    Ref<AIVehicle> car;
    for (const auto& r : city.engine->activeScene()->roots())
        if (r->name == "AIVehicle") car = r->GetComponent<AIVehicle>();
    if (!car) {
        state.SkipWithError("no car");
        return;
    }
    auto drive = car->GetComponent<VehicleControl>();
    const Transform& from = *car->raycastPoint;
    for (auto _ : state) {
        for (int k = 0; k < AIVehicle::kProbeCount; ++k) {
            float x, length;
            Vector3 dir;
            car->ProbeRay(k, x, dir, length);
            if (length <= 0.f) continue;
            RayHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(from.TransformPoint({x, 0, 0}),
                                                      glm::normalize(from.TransformDirection(dir)),
                                                      length, car->layerMask, &hit));
        }
        drive->Drive(0.f, 0.f, true, 0.f);
    }
}
BENCHMARK(BM_CarProbesAndDriveStep)->Unit(benchmark::kMicrosecond);
} // namespace
