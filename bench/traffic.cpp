// Cost of the city's traffic: a whole headless frame of "GamePlayCity" with
// the default cap (up to 8 cars) and with 64 and 512 cars placed on the
// network; and one car's share: its six probes plus one drive step.
#include "BenchGame.h"
#include "platform/physics/Physics.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/CreateAI.h"
#include "traffic/DespawnWhenFar.h"
#include "traffic/Node.h"
#include "traffic/VehicleControl.h"
#include <benchmark/benchmark.h>

namespace {
struct City : BenchGame {
    explicit City(int cars) : BenchGame("GamePlayCity", 2) {
        if (cars > 0) Place(cars);
        Frames(30); // let the cars start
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
    AIVehicle::Probes probes;
    for (auto _ : state) {
        car->CastProbes(probes);
        benchmark::DoNotOptimize(probes);
        drive->Drive(0.f, 0.f, true, 0.f);
    }
}
BENCHMARK(BM_CarProbesAndDriveStep)->Unit(benchmark::kMicrosecond);
} // namespace
