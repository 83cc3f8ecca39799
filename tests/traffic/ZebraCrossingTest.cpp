#include "traffic/ZebraCrossing.h"
#include "CityStreetWatch.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/Harness.h"
#include "support/TestEngine.h"
#include "traffic/AICharacterControl.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/CreateAI.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include <gtest/gtest.h>

namespace {
// City level 1 with the spawners off, and a crossing far from the bus whose
// signal the test sets by hand (its junction's controller switched off).
struct CrossingCity {
    Harness h = CityStreetWatch::CityLevelOne();
    ZebraCrossing* crossing = nullptr;
    Node* signal = nullptr;
    Vector3 across{1, 0, 0}; // the crossing's x: from one kerb to the other

    CrossingCity() {
        h.Step();
        auto spawner =
            AIContoller::manager->player ? h.scene().FindPath("Traffic/Spawner") : nullptr;
        if (spawner) {
            auto s = spawner->GetComponent<CreateAI>();
            s->createVehicles = s->createHumans = false;
        }
        const Vector3 bus = AIContoller::manager->player->position();
        for (ZebraCrossing* z : ZebraCrossing::All())
            if (Vec3::Distance(z->transform().position(), bus) > 40.f && z->signal) {
                crossing = z;
                break;
            }
        if (!crossing) return;
        signal = crossing->signal.get();
        for (auto& w : h.scene().FindPath("TrafficNetwork")->GetComponentsInChildren<WaysControl>())
            w->SetEnabled(false);
        across = crossing->transform().right();
    }
    // A kerb point `side` (-1 or 1) of the crossing, on the sidewalk.
    Vector3 Kerb(float side) const {
        return crossing->transform().position() + across * (side * (crossing->halfSize.x + 1.5f)) +
               Vector3(0, 0.12f, 0);
    }
};
} // namespace

// A pedestrian bound across the road waits on the kerb while the road's
// cars may go, and crosses once the crossing shows walk; while someone is on
// it, a car about to drive onto it gives way.
TEST(ZebraCrossing, PeopleWaitForWalkAndCarsGiveWayToThem) {
    CrossingCity c;
    ASSERT_TRUE(c.crossing && c.signal);
    auto m = AIContoller::manager;
    GameObject* person =
        GameObject::Instantiate(m->humanTemplates[0].get(), c.Kerb(-1.f), Quat::identity);
    person->SetActive(true);
    c.signal->trafficMode = TrafficMode::Go;
    c.h.Step(2);
    auto agent = person->GetComponentInChildren<NavMeshAgent>();
    ASSERT_TRUE(agent && agent->isOnNavMesh());
    const Vector3 target = c.Kerb(1.f);
    // Kept bound across: the wander would pick a new goal whenever it stands.
    auto step = [&] {
        if (Vec3::Distance(agent->destination(), target) > 0.5f) agent->SetDestination(target);
        c.h.Step();
    };

    for (TrafficMode held : {TrafficMode::Go, TrafficMode::Wait}) {
        c.signal->trafficMode = held;
        for (int f = 0; f < 60 * 5; ++f) {
            step();
            ASSERT_FALSE(c.crossing->Contains(person->transform().position()))
                << "stepped onto the crossing at frame " << f;
        }
    }
    // It waits at the kerb, not where it started.
    const Vector3 local =
        c.crossing->transform().InverseTransformPoint(person->transform().position());
    EXPECT_LT(std::abs(local.x) - c.crossing->halfSize.x, 1.f) << local.x;

    c.signal->trafficMode = TrafficMode::Stop;
    bool wasOn = false;
    for (int f = 0; f < 60 * 15 && Vec3::Distance(person->transform().position(), target) > 1.f;
         ++f) {
        step();
        wasOn = wasOn || c.crossing->Contains(person->transform().position());
    }
    EXPECT_TRUE(wasOn);
    EXPECT_LT(Vec3::Distance(person->transform().position(), target), 1.f);

    // A car facing the crossing 3 m short of it: it gives way only while
    // someone is on it.
    const Transform& z = c.crossing->transform();
    const Vector3 road = z.forward();
    GameObject* car = GameObject::Instantiate(m->vehicleTemplates[0].get(),
                                              z.position() - road * (c.crossing->halfSize.z + 6.f),
                                              Quat::LookRotation(road));
    car->SetActive(true);
    c.h.Step();
    auto driver = car->GetComponent<AIVehicle>();
    EXPECT_FALSE(driver->PeopleCrossingAhead());
    c.crossing->MarkOccupied();
    EXPECT_TRUE(driver->PeopleCrossingAhead());
    car->transform().SetRotation(Quat::LookRotation(-road)); // driving away from it
    EXPECT_FALSE(driver->PeopleCrossingAhead());
}

// A car's quick test for people ahead answers as the full lookup does: the
// first crossing under the point, if someone is on it. Checked over points on
// two overlapping crossings and a far one, as marks come, age, and outlive a
// crossing put away and brought back, and the clock set back.
TEST(ZebraCrossing, OccupiedAtAnswersAsTheFirstCrossingUnderThePoint) {
    TestEngine e;
    auto make = [](float x) {
        GameObject* g = GameObject::Create("Crossing");
        g->transform().SetLocalPosition({x, 0, 0});
        return g->AddComponent<ZebraCrossing>();
    };
    ZebraCrossing *first = make(0.f), *second = make(3.f), *far = make(100.f);
    auto agrees = [](const char* when) {
        for (float x : {-6.f, -5.2f, -2.f, 1.5f, 4.f, 5.3f, 7.f, 8.3f, 9.f, 100.f})
            for (float margin : {0.f, 0.5f}) {
                const Vector3 p(x, 0.f, 0.5f);
                ZebraCrossing* z = ZebraCrossing::At(p, margin);
                EXPECT_EQ(ZebraCrossing::OccupiedAt(p, margin), z && z->Occupied() ? z : nullptr)
                    << when << " at x " << x << " margin " << margin;
            }
    };
    agrees("none marked");
    second->MarkOccupied(); // under the vacant first where they overlap
    agrees("second marked");
    e.Step();
    agrees("second marked a frame ago");
    e.Step();
    agrees("second's mark gone");
    first->MarkOccupied();
    far->MarkOccupied();
    agrees("first and far marked");
    first->gameObject()->SetActive(false);
    agrees("first put away");
    first->gameObject()->SetActive(true);
    agrees("first back with its mark");
    e.Step(3);
    agrees("all marks gone");
    Time::Reset(); // every old mark is ahead of the clock now
    agrees("clock set back");
    e.Step();
    agrees("a frame after the clock was set back");
}
