// Cost of the physics step with many raycast vehicles, and of one ray probe
// against a road mesh. Run a Release build: bench_physics.
#include "platform/physics/Physics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include "platform/vehicle/BusSetup.h"
#include "platform/vehicle/VehicleController.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace {
struct World {
    Engine engine;
    explicit World(std::function<void()> build) {
        Log::SetQuiet(true);
        engine.buildList.push_back({"Bench", [build](Scene&, std::shared_ptr<void>) { build(); }});
        engine.Boot();
    }
    Scene& scene() { return *engine.activeScene(); }
    // One fixed step: the components' fixed ticks, then physics and its events.
    void FixedStep() {
        scene().FixedTick();
        scene().StepSystems(Time::fixedDeltaTime);
    }
};

void Ground() {
    GameObject* g = GameObject::Create("Ground");
    g->transform().SetLocalPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
}

// N buses on a 40 m grid, each circling slowly at full lock (so they stay
// on their own patch of ground however long the benchmark runs).
void BM_PhysicsStepWithVehicles(benchmark::State& state) {
    int n = int(state.range(0));
    World w([n] {
        Ground();
        int side = int(std::ceil(std::sqrt(float(n))));
        for (int i = 0; i < n; ++i) {
            GameObject* bus = GameObject::Create("Bus" + std::to_string(i));
            bus->transform().SetLocalPosition({float(i % side) * 40.f, 0, float(i / side) * 40.f});
            VehicleController* vc = BusSetup{}.Apply(*bus);
            vc->playerControlled = false;
            vc->maxSpeed = 20.f;
            vc->throttleInput = 0.5f;
            vc->steerInput = 1.f;
            vc->StartEngine();
        }
    });
    for (int i = 0; i < 100; ++i) w.FixedStep(); // settled and moving
    for (auto _ : state) w.FixedStep();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["vehicles"] = float(n);
    state.counters["per_vehicle"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepWithVehicles)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond);

// One downward probe onto a 2 km winding road mesh (about 8000 triangles).
void BM_RayProbeOnRoadMesh(benchmark::State& state) {
    std::vector<Vector3> line;
    for (int i = 0; i <= 4000; ++i) {
        float t = float(i) * 0.5f;
        line.push_back({std::sin(t * 0.01f) * 200.f, 0, t});
    }
    World w([&] {
        GameObject* road = GameObject::Create("Road");
        road->AddComponent<MeshCollider>()->sharedMesh = Primitives::RoadStrip(line, 10.f);
    });
    w.FixedStep();
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        Vector3 p = line[k];
        k = (k + 37) % line.size();
        RayHit hit;
        hits +=
            Physics::Raycast(p + Vector3(1, 5, 0), {0, -1, 0}, 10.f, LayerMask::Everything(), &hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RayProbeOnRoadMesh)->Unit(benchmark::kNanosecond);
} // namespace
