// Cost of the city's traffic: a whole headless frame of "GamePlayCity" with
// no cars, and with 16, 64, 512 and 4096 cars spread over the whole network and
// held at that count; and one car's share: its six probes plus one drive
// step. The per-car cost is (frame with N cars - frame without) / N.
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
        auto spawner = engine->activeScene()->FindPath("Traffic/Spawner")->GetComponent<CreateAI>();
        spawner->createVehicles = false;
        // The cars the spawner made in the first frames go; the count is ours.
        for (const auto& r : engine->activeScene()->roots())
            if (r->name == "AIVehicle") GameObject::Destroy(r.get());
        AIContoller::manager->currentVehicles = 0;
        Frames(1);
        if (cars > 0) Place(*spawner, cars);
        Frames(30); // let the cars start
    }
    // Cars on the network's waypoints in turn; a waypoint that already has
    // cars puts the next one further along its lane, so the cars spread
    // over every road.
    void Place(CreateAI& spawner, int cars) {
        auto m = AIContoller::manager;
        m->maxVehicles = cars;
        spawner.offsetDistance = 0.01f;
        std::vector<Ref<Node>> nodes =
            engine->activeScene()->FindPath("TrafficNetwork")->GetComponentsInChildren<Node>();
        const int perNode = (cars + int(nodes.size()) - 1) / int(nodes.size());
        for (size_t i = 0; m->currentVehicles < cars && i < nodes.size() * size_t(perNode) * 2;
             ++i) {
            Node& node = *nodes[i % nodes.size()];
            // Not where the bus would take them off the road at once.
            if (Vec3::Distance(node.transform().position(), m->player->position()) < 40.f) continue;
            spawner.InstantiateVehicle(node);
            auto car = spawner.AiVehicleCreated;
            if (!car) continue;
            spawner.AiVehicleCreated = {};
            // Kept however far they are from the bus, so the count holds.
            car->GetComponent<DespawnWhenFar>()->clearDistance = 1e9f;
            const float along = float(i / nodes.size()) / float(perNode);
            if (auto d = car->GetComponent<AIVehicle>(); d && d->nextNode) {
                Transform& t = car->transform();
                Vector3 to = d->nextNode->position() - node.transform().position();
                to.y = 0.f;
                t.SetPosition(t.position() + to * along * 0.8f);
            }
        }
    }
    // A car's driver and drive, as the yardsticks step them.
    struct Car {
        Ref<AIVehicle> driver;
        Ref<VehicleControl> drive;
    };
    std::vector<Car> CarsInPlay() {
        std::vector<Car> cars;
        for (const auto& r : engine->activeScene()->roots())
            if (r->name == "AIVehicle")
                cars.push_back({r->GetComponent<AIVehicle>(), r->GetComponent<VehicleControl>()});
        return cars;
    }
    int Cars() { return int(CarsInPlay().size()); }
};

// A car's six probes as its driver casts them, and one drive step.
void ProbeAndDrive(const City::Car& car, AIVehicle::Probes& probes) {
    car.driver->CastProbes(probes);
    benchmark::DoNotOptimize(probes);
    car.drive->Drive(0.f, 0.f, true, 0.f);
}

void BM_CityFrameWithTraffic(benchmark::State& state) {
    City city(int(state.range(0)));
    const int before = city.Cars();
    for (auto _ : state) city.Frames(1);
    state.counters["cars"] = double(before);
    state.counters["cars_end"] = double(city.Cars());
}
BENCHMARK(BM_CityFrameWithTraffic)
    ->Arg(0)
    ->Arg(16)
    ->Arg(64)
    ->Arg(512)
    ->Arg(4096)
    ->Unit(benchmark::kMicrosecond);

// One car's probes and drive step.
void BM_CarProbesAndDriveStep(benchmark::State& state) {
    City city(64);
    const std::vector<City::Car> cars = city.CarsInPlay();
    if (cars.empty() || !cars.back().driver) {
        state.SkipWithError("no car");
        return;
    }
    AIVehicle::Probes probes;
    for (auto _ : state) ProbeAndDrive(cars.back(), probes);
}
BENCHMARK(BM_CarProbesAndDriveStep)->Unit(benchmark::kMicrosecond);

// The same probes and drive step, for every car of a city of N cars in
// turn, each where the frame would cast them, after a frame: a car's own
// share of the probes and drive step at that density, per car.
void BM_EachCarsProbesAndDriveStep(benchmark::State& state) {
    City city(int(state.range(0)));
    const std::vector<City::Car> cars = city.CarsInPlay();
    AIVehicle::Probes probes;
    for (auto _ : state) {
        // A frame between passes, untimed: the probes then meet what a
        // frame's probes meet, the step's fresh poses and what the frame's
        // other work left in the caches, not the last pass's results.
        state.PauseTiming();
        city.Frames(1);
        state.ResumeTiming();
        for (const City::Car& car : cars)
            if (car.driver) ProbeAndDrive(car, probes);
    }
    state.counters["cars"] = double(cars.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(cars.size()));
}
BENCHMARK(BM_EachCarsProbesAndDriveStep)
    ->Arg(64)
    ->Arg(512)
    ->Arg(4096)
    ->Unit(benchmark::kMicrosecond);
} // namespace
