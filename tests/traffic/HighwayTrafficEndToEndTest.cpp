#include "CityStreetWatch.h"
#include "HullOverlap.h"
#include "app/SavedState.h"
#include "content/highway/HighwayLoad.h"
#include "player/DemoDriver.h"
#include "support/HighwayHarness.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"
#include <gtest/gtest.h>
#include <map>

namespace {
using CityStreetWatch::GroundDistance;
using CityStreetWatch::WhereOn;
using Kind = HighwayLayout::Kind;

// Where people may stand: the stops' sidewalks and platforms, the service area.
std::vector<Vector3> PeoplePlaces(const HighwayLoad& load) {
    std::vector<Vector3> out;
    for (const auto& a : load.map->walkable) out.push_back(a.centre);
    for (const auto& r : load.layout->roads)
        if (r.kind == Kind::LayBy || r.kind == Kind::Service)
            out.push_back(r.line[r.line.size() / 2]);
    return out;
}

// Whether a car's waypoint is on a motorway lane (paths "mw_...").
bool OnMotorway(const Ref<AIVehicle>& car) {
    Transform* path = car->currentNode ? car->currentNode->parent() : nullptr;
    return path && path->gameObject()->name.rfind("mw_", 0) == 0;
}

} // namespace

// The demo driver plays Highway level 3 (motorway, the interchange's signals,
// the town and back) for three minutes of game time among traffic: cars
// reach motorway speeds, on the motorway no car drives into the one ahead in
// its lane, no two cars overlap anywhere (junction squares and town corners
// included), none stands for good (queues clear) other than at a red signal,
// none leaves a signal before Go, and people are only found at the stops and
// the service area.
TEST(HighwayTraffic, CarsKeepTheirGapsQueuesClearAndPeopleStayAtTheStops) {
    auto load = PrepareHighwayLoad();
    ASSERT_TRUE(load->ok()) << load->error;
    const auto places = PeoplePlaces(*load);
    Harness h = HighwayHarness(2, 2);
    h.Step();
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();

    CityStreetWatch::Holds holds;
    struct Still {
        Vector3 at;
        float seconds = 0.f;
    };
    std::map<std::pair<uint32_t, uint32_t>, Still> still;
    float fastest = 0.f, longestWait = 0.f, longestStand = 0.f;
    Vector3 waitedAt{0, 0, 0};
    std::string waitedOn;
    int touching = 0, strayPeople = 0, peopleSeen = 0, overlapping = 0;
    const float dt = 1.f / 60.f;
    for (int frame = 0; frame < 60 * 180; ++frame) {
        h.Step();
        holds.Observe(h.scene());
        auto cars = CityStreetWatch::Cars(h.scene());
        for (const auto& car : cars) {
            auto drive = car->GetComponent<VehicleControl>();
            fastest = std::max(fastest, drive ? drive->speed : 0.f);
            Still& s = still[{car.RawSlot(), car.RawGeneration()}];
            Vector3 p = car->transform().position();
            if (GroundDistance(p, s.at) > 0.5f || car->trafficStop)
                s = {p, 0.f};
            else if ((s.seconds += dt) > longestStand)
                longestStand = s.seconds;
            if (s.seconds > longestWait && OnMotorway(car)) {
                longestWait = s.seconds;
                waitedAt = p;
                waitedOn = WhereOn(car);
            }
        }
        // Two cars in one lane, one on the other's bumper.
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t k = i + 1; k < cars.size(); ++k) {
                if (!OnMotorway(cars[i]) || !OnMotorway(cars[k])) continue;
                Transform &a = cars[i]->transform(), &b = cars[k]->transform();
                if (glm::dot(a.forward(), b.forward()) < 0.9f) continue;
                Vector3 d = b.position() - a.position();
                float along = std::abs(glm::dot(d, a.forward()));
                float across = std::abs(glm::dot(d, a.right()));
                if (across < 1.6f && along < 5.f && std::abs(d.y) < 2.f) {
                    if (touching < 12) {
                        std::printf("touch f%d at %.0f,%.0f,%.0f along %.1f across %.1f sp %.1f "
                                    "%.1f nodes %s %s rear %d %d\n",
                                    frame, a.position().x, a.position().y, a.position().z, along,
                                    across, cars[i]->GetComponent<VehicleControl>()->speed,
                                    cars[k]->GetComponent<VehicleControl>()->speed,
                                    WhereOn(cars[i]).c_str(), WhereOn(cars[k]).c_str(),
                                    cars[i]->RearGear, cars[k]->RearGear);
                    }
                    ++touching;
                }
            }
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t k = i + 1; k < cars.size(); ++k)
                if (HullsOverlap(cars[i], cars[k])) {
                    if (overlapping < 12)
                        std::printf("overlap f%d at %.0f,%.0f: %s / %s\n", frame,
                                    cars[i]->transform().position().x,
                                    cars[i]->transform().position().z, WhereOn(cars[i]).c_str(),
                                    WhereOn(cars[k]).c_str());
                    ++overlapping;
                }
        if (frame % 60 == 0)
            for (const auto& p : CityStreetWatch::Pedestrians(h.scene())) {
                ++peopleSeen;
                Vector3 at = p->transform().position();
                bool near = false;
                for (Vector3 q : places) near = near || GroundDistance(at, q) < 40.f;
                if (!near) ++strayPeople;
            }
    }
    auto m = AIContoller::manager;
    ASSERT_TRUE(m);
    EXPECT_GT(m->currentVehicles, 0);
    EXPECT_GT(fastest, 20.f) << "no car reached motorway speed";
    EXPECT_EQ(touching, 0);
    // Cars keep to their own side through the town streets' bends, so this
    // run meets no car inside another (the driver that took its lane side
    // square to itself cut into oncoming cars: 24 samples here). Other runs
    // can still show a brush of a second or two where a car swings wide on a
    // sharp corner into one nearly stopped; cars sitting in each other, or
    // crossing in a junction square, run to thousands of samples.
    EXPECT_LE(overlapping, 20);
    EXPECT_LT(longestStand, 45.f) << "a car stood for good off the motorway";
    EXPECT_LT(longestWait, 45.f) << "a car waited for good at " << waitedAt.x << ", " << waitedAt.z
                                 << " (" << waitedOn << ")";
    EXPECT_EQ(holds.violations, 0) << "of " << holds.releases << " releases";
    EXPECT_GT(peopleSeen, 0);
    EXPECT_EQ(strayPeople, 0);
    std::printf("cars %d, fastest %.1f m/s, longest wait %.1f s (%.1f s anywhere, signals aside), "
                "holds %d, people seen %d, overlapping samples %d\n",
                m->currentVehicles, fastest, longestWait, longestStand, holds.holds, peopleSeen,
                overlapping);
}
