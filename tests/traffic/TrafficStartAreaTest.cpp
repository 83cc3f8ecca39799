#include "CityStreetWatch.h"
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayScript.h"
#include "platform/physics/BoxCollider.h"
#include "support/HighwayHarness.h"
#include "traffic/AIVehicle.h"
#include "traffic/CreateAI.h"
#include "traffic/VehicleControl.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
using CityStreetWatch::GroundDistance;

// What a player sees at the start: the bus standing where the level puts it,
// for the first half minute.
constexpr float kWatchSeconds = 30.f;
// Metres round the bus's start that no car is placed in nor stands in.
constexpr float kStartArea = 40.f;
// Seconds a car may stand still before it counts as standing.
constexpr float kStanding = 4.f;
// Metres round a junction's middle that count as its corners.
constexpr float kCorner = 20.f;

struct Level {
    std::string name;
    std::function<Harness()> make;
};

std::vector<Level> Levels() {
    std::vector<Level> out;
    for (int i = 0; i < 5; ++i)
        out.push_back({"City " + std::to_string(i + 1), [i] { return CityLevel(i); }});
    for (int i = 0; i < 5; ++i)
        out.push_back({"Highway " + std::to_string(i + 1), [i] { return HighwayHarness(i, i); }});
    return out;
}

// A car's wheels: the corners of its hull's footprint on the ground.
std::array<Vector3, 4> Wheels(const Ref<AIVehicle>& car) {
    const Transform& t = car->transform();
    auto hull = car->GetComponent<BoxCollider>();
    const Vector3 half = hull ? hull->size * 0.5f : Vector3(0.9f, 0.7f, 2.2f);
    std::array<Vector3, 4> out;
    int k = 0;
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            out[size_t(k++)] = t.TransformPoint({x * half.x, 0, z * half.z});
    return out;
}

// The driver's state, for messages.
std::string State(const Ref<AIVehicle>& c) {
    return " (offset " + std::to_string(c->widthDistance) + (c->oneWay ? " one-way" : "") +
           (c->RearGear ? ", backing off" : "") + (c->AIBrake ? ", braking" : "") +
           (c->rearBlocked ? ", blocked behind" : "") + ", wait " + std::to_string(c->waitingTime) +
           ", stop " + std::to_string(c->stopTimer) + ")";
}

// Inside one of the map's walkable rectangles (the pavements and squares).
bool OnPavement(const LevelData::Map& map, Vector3 p) {
    for (const auto& a : map.walkable)
        if (std::abs(p.x - a.centre.x) < a.size.x * 0.5f &&
            std::abs(p.z - a.centre.z) < a.size.y * 0.5f)
            return true;
    return false;
}
} // namespace

// Every mode's levels with the bus standing at its start: no traffic car is
// placed within the bus's start area. In the City, where cars and the bus
// share two-way streets, no car is placed with a wheel on the pavement, none
// stands in the start area (cars pass the standing bus), and none stands with
// a wheel on the pavement away from the junction corners (turning cars
// cutting a corner are the overlap watch's business).
TEST(TrafficStartArea, CarsArePlacedAndStandClearOfTheBusAndInLanes) {
    const auto& map = CityStreetWatch::ShippedMap();
    auto nearCorner = [&](Vector3 p) {
        for (const auto& j : map.junctions)
            if (GroundDistance(p, j.position) < kCorner) return true;
        return false;
    };
    for (const Level& level : Levels()) {
        SCOPED_TRACE(level.name);
        Harness h = level.make();
        h.Step();
        auto gs = GameplayScript::instance;
        ASSERT_TRUE(gs && gs->Player);
        const Vector3 start = gs->Player->transform().position();
        const bool city = level.name.rfind("City", 0) == 0;
        struct Seen {
            Vector3 at;
            float still = 0.f;
        };
        std::map<std::pair<uint32_t, uint32_t>, Seen> seen;
        int cars = 0, faults = 0;
        auto fault = [&](const char* what, const Ref<AIVehicle>& car) {
            const Vector3 p = car->transform().position();
            if (++faults <= 8)
                ADD_FAILURE() << what << " at " << p.x << "," << p.z << ", "
                              << GroundDistance(p, start) << " m from the bus's start, on "
                              << CityStreetWatch::WhereOn(car) << State(car);
        };
        auto onPavement = [&](const Ref<AIVehicle>& car) {
            for (Vector3 w : Wheels(car))
                if (OnPavement(map, w)) return true;
            return false;
        };
        const float dt = 1.f / 60.f;
        for (int frame = 0; frame < int(kWatchSeconds * 60.f); ++frame) {
            h.Step();
            for (const auto& car : CityStreetWatch::Cars(h.scene())) {
                const Vector3 p = car->transform().position();
                auto [it, fresh] = seen.try_emplace({car.RawSlot(), car.RawGeneration()}, Seen{p});
                Seen& s = it->second;
                if (fresh) {
                    ++cars;
                    if (GroundDistance(p, start) < kStartArea) fault("placed near the bus", car);
                    if (city && onPavement(car)) fault("placed on the pavement", car);
                    continue;
                }
                if (GroundDistance(p, s.at) > 0.3f) {
                    s = {p, 0.f};
                    continue;
                }
                const bool wasStanding = s.still >= kStanding;
                s.still += dt;
                if (!city || wasStanding || s.still < kStanding) continue;
                if (GroundDistance(p, start) < kStartArea && !car->trafficStop)
                    fault("stands near the bus", car);
                if (!nearCorner(p) && onPavement(car)) fault("stands on the pavement", car);
            }
        }
        EXPECT_GT(cars, 0);
        EXPECT_EQ(faults, 0);
    }
}
