#include "CityStreetWatch.h"
#include "HullOverlap.h"
#include "player/DemoDriver.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/VehicleControl.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
using CityStreetWatch::GroundDistance;
using CityStreetWatch::WhereOn;
using Key = std::pair<uint32_t, uint32_t>;
Key KeyOf(const Ref<AIVehicle>& c) {
    return {c.RawSlot(), c.RawGeneration()};
}

// What a run of the City's traffic showed.
struct Meetings {
    int overlapping = 0; // pairs of cars overlapping, summed over frames
    int carsAtEnd = 0, cap = 0;
    float longestStand = 0.f;  // seconds a car stood still off a red signal
    std::vector<float> driven; // metres all cars drove, per 10 s
};

// Where two cars met and what each was doing.
void Print(int frame, const Ref<AIVehicle>& a, const Ref<AIVehicle>& b) {
    auto s = [](const Ref<AIVehicle>& c) {
        char buf[256];
        auto d = c->GetComponent<VehicleControl>();
        std::snprintf(buf, sizeof buf, "%s sp %.1f rear %d wait %.1f stop %.1f acc %.2f brk %d",
                      WhereOn(c).c_str(), d ? d->speed : 0.f, c->RearGear, c->waitingTime,
                      c->stopTimer, c->AIAccel, c->AIBrake);
        return std::string(buf);
    };
    const Transform &ta = a->transform(), &tb = b->transform();
    const Vector3 d = tb.position() - ta.position();
    std::printf("overlap f%d at %.0f,%.0f facing %.2f, b ahead of a %.1f, a ahead of b %.1f\n"
                "  a: %s\n  b: %s\n",
                frame, ta.position().x, ta.position().z, glm::dot(ta.forward(), tb.forward()),
                glm::dot(d, ta.forward()), glm::dot(-d, tb.forward()), s(a).c_str(), s(b).c_str());
}

// Steps the City with the demo driver for `seconds`, watching every pair of
// cars; prints the first few meetings of overlapping cars.
Meetings Watch(Harness& h, float seconds) {
    Meetings m;
    std::map<Key, std::pair<Vector3, float>> still; // where and how long each stood
    std::map<Key, Vector3> last;
    std::set<std::pair<Key, Key>> touching;
    int meetings = 0;
    const float dt = 1.f / 60.f;
    const int frames = int(seconds * 60.f);
    float window = 0.f;
    for (int frame = 0; frame < frames; ++frame) {
        h.Step();
        auto cars = CityStreetWatch::Cars(h.scene());
        for (const auto& car : cars) {
            const Vector3 p = car->transform().position();
            if (auto [at, fresh] = last.try_emplace(KeyOf(car), p); !fresh) {
                window += GroundDistance(p, at->second);
                at->second = p;
            }
            auto& [where, stood] = still[KeyOf(car)];
            if (GroundDistance(p, where) > 0.5f || car->trafficStop)
                where = p, stood = 0.f;
            else
                m.longestStand = std::max(m.longestStand, stood += dt);
        }
        if ((frame + 1) % 600 == 0) m.driven.push_back(window), window = 0.f;
        std::set<std::pair<Key, Key>> now;
        for (size_t i = 0; i < cars.size(); ++i)
            for (size_t k = i + 1; k < cars.size(); ++k)
                if (HullsOverlap(cars[i], cars[k])) {
                    ++m.overlapping;
                    std::pair<Key, Key> pair(KeyOf(cars[i]), KeyOf(cars[k]));
                    if (pair.second < pair.first) std::swap(pair.first, pair.second);
                    if (!touching.count(pair) && ++meetings <= 8) Print(frame, cars[i], cars[k]);
                    now.insert(pair);
                }
        touching = std::move(now);
    }
    m.carsAtEnd = int(CityStreetWatch::Cars(h.scene()).size());
    if (auto manager = AIContoller::manager) m.cap = manager->maxVehicles;
    return m;
}
} // namespace

// The demo driver plays City level 1 among traffic for 100 s of game time:
// cars do not drive into each other (a car that waited rolling on into what
// it saw, one reversing blindly into the car behind it and cars converging
// on a junction exit made 522 overlapping samples here; steering round a car
// going its way that a side probe saw drew cars alongside others, into their
// flanks, in most other runs; a run can still show a brush where two cars
// come out of a junction side by side), and the
// traffic keeps moving: no car stands for good off a red signal, and every
// 10 s the cars drive at least half as far as they do in a free-flowing
// minute (about 1 km); two cars waiting on each other for good would stop
// that.
TEST(CityTraffic, CarsDoNotDriveIntoEachOtherAndKeepMoving) {
    Harness h = CityStreetWatch::CityLevelOne();
    h.Step();
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    const Meetings m = Watch(h, 100.f);
    EXPECT_LE(m.overlapping, 40);
    EXPECT_LT(m.longestStand, 45.f) << "a car stood for good off a red signal";
    EXPECT_GE(m.carsAtEnd * 2, m.cap);
    ASSERT_GE(m.driven.size(), 10u);
    for (size_t i = 1; i < m.driven.size(); ++i)
        EXPECT_GT(m.driven[i], 500.f) << "in the 10 s to " << (i + 1) * 10 << " s";
    std::printf("overlapping samples %d, longest stand %.1f s, cars %d\n", m.overlapping,
                m.longestStand, m.carsAtEnd);
}
