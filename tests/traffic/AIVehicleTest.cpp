#include "TrafficFixture.h"
#include "platform/core/Random.h"
#include <gtest/gtest.h>

// The rule of each probe for one hit, from a fresh driving state.
TEST(AIVehicleProbes, EachProbeSlowsSteersOrStartsAWaitByItsRule) {
    TrafficScene s;
    struct Case {
        int probe;
        float distance, vehicleSpeed;
        float leftAvoid, rightAvoid, fwdSpeed;
        bool rearGear;
        float waitMin, waitMax; // 0, 0: no wait started
        bool brake;
    };
    // Probes 0 and 3 set leftAvoid to 10 minus the distance, and 2 and 5 set rightAvoid to the
    // negative of that: 3 gives 7, 0.4 gives 9.6. Probe 1 gives a flat 5 at both 8 and 4, but
    // starts a wait at 4. At speed 20, probes 0 and 2 take 1 off the forward speed. Probe 4 brakes
    // a moving car and leaves a standing one alone.
    const Case cases[] = {
        {0, 3.f, 20.f, 7.f, 0.f, 39.f, false, 0, 0, false},
        {0, 3.f, 10.f, 7.f, 0.f, 40.f, false, 0, 0, false}, // not above 10: no slowing
        {0, 0.4f, 0.f, 9.6f, 0.f, 40.f, true, 2.f, 5.f, false},
        {3, 0.6f, 0.f, 9.4f, 0.f, 40.f, false, 0, 0, false}, // 0.6 only steers away
        {2, 3.f, 20.f, 0.f, -7.f, 39.f, false, 0, 0, false},
        {5, 0.4f, 0.f, 0.f, -9.6f, 40.f, true, 2.5f, 5.f, false},
        {1, 8.f, 20.f, 5.f, 0.f, 40.f, false, 0, 0, false},
        {1, 4.f, 0.f, 5.f, 0.f, 40.f, true, 5.f, 10.f, false},
        {4, 1.f, 1.f, 0.f, 0.f, 40.f, false, 0, 0, true},
        {4, 1.f, 0.f, 0.f, 0.f, 40.f, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        AIVehicle& car = s.Car({0, 0, 0}, false);
        car.forwardSpeed = car.currentFwdSpeed = 40.f;
        car.vehicleSpeed = c.vehicleSpeed;
        AIVehicle::ProbeResult r;
        car.ProbeHit(c.probe, c.distance, nullptr, r);
        SCOPED_TRACE(testing::Message() << "probe " << c.probe << " at " << c.distance);
        EXPECT_NEAR(r.leftAvoid, c.leftAvoid, 1e-4f);
        EXPECT_NEAR(r.rightAvoid, c.rightAvoid, 1e-4f);
        EXPECT_FLOAT_EQ(car.currentFwdSpeed, c.fwdSpeed);
        EXPECT_EQ(car.RearGear, c.rearGear);
        EXPECT_EQ(car.AIBrake, c.brake);
        EXPECT_TRUE(r.anyHit);
        if (c.waitMax > 0) {
            EXPECT_GE(car.waitingTime, c.waitMin);
            EXPECT_LE(car.waitingTime, c.waitMax);
        } else {
            EXPECT_EQ(car.waitingTime, 0.f);
        }
    }
}

TEST(AIVehicleProbes, AWaitAlreadyRunningIsNotRedrawnAndLaterProbesOverwriteAvoidance) {
    TrafficScene s;
    AIVehicle& car = s.Car({0, 0, 0}, false);
    AIVehicle::ProbeResult r;
    // Probe 1 at 4 draws a wait of 5 to 10 s. Probe 0 at 0.2 would draw 2 to 5 s by its own rule,
    // so an unchanged value shows that the first wait was kept.
    car.ProbeHit(1, 4.f, nullptr, r);
    float wait = car.waitingTime;
    car.ProbeHit(0, 0.2f, nullptr, r); // already in rear gear: no new draw
    EXPECT_EQ(car.waitingTime, wait);
    EXPECT_NEAR(r.leftAvoid, 9.8f, 1e-4f);
    // The last hit wins, not the nearest: 10 - 6 = 4 replaces the stronger 9.8, so the order of
    // the probes matters.
    car.ProbeHit(3, 6.f, nullptr, r);
    EXPECT_NEAR(r.leftAvoid, 4.f, 1e-4f);
}

// A car behind one held by a signal brakes with it only when both face
// roughly the same way (less than 120 degrees apart).
TEST(AIVehicleProbes, QueuesBehindAHeldCarFacingTheSameWay) {
    TrafficScene s;
    struct Case {
        float yaw;
        bool brakes;
    };
    for (Case c : {Case{0.f, true}, {100.f, true}, {119.f, true}, {121.f, false}, {180.f, false}}) {
        AIVehicle& ahead = s.Car({0, 0, 8}, false);
        ahead.transform().SetLocalRotation(Quat::Euler(0, c.yaw, 0));
        ahead.trafficStop = true;
        ahead.AIBrake = true;
        AIVehicle& car = s.Car({0, 0, 0}, false);
        AIVehicle::ProbeResult r;
        car.ProbeHit(1, 6.f, &ahead, r);
        EXPECT_EQ(car.AIBrake, c.brakes) << c.yaw;
        ahead.trafficStop = false; // not held: never copied
        car.AIBrake = false;
        car.ProbeHit(1, 6.f, &ahead, r);
        EXPECT_FALSE(car.AIBrake);
    }
}

// The probes as cast in a frame: a car 4 units ahead of the centre probe
// starts the 5-10 s wait; a wall of cars out of reach does nothing.
TEST(AIVehicleProbes, CastsTheCentreProbeAlongTheCarsFront) {
    TrafficScene s;
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 11;
    wall->transform().SetLocalPosition({0, 0, 2.5f + 4.f + 0.5f});
    wall->AddComponent<BoxCollider>()->size = {0.6f, 2.f, 1.f};
    AIVehicle& car = s.Car({0, 0, 0});
    EXPECT_TRUE(car.RearGear);
    EXPECT_GE(car.waitingTime, 4.9f);
    EXPECT_LE(car.AIAccel, 0.f);

    wall->transform().SetLocalPosition({0, 0, 30.f});
    AIVehicle& free = s.Car({10, 0, 0});
    EXPECT_FALSE(free.RearGear);
    EXPECT_FLOAT_EQ(free.AIAccel, free.forwardSpeed / 50.f);
}

TEST(AIVehicleDriving, BrakesBlinksAndDragsWithinFiveUnitsOfThePlayer) {
    TrafficScene s;
    AIVehicle& car = s.Car({0, 0, 0});
    auto body = car.GetComponent<Rigidbody>();
    Vector3 probe = car.raycastPoint->position();
    struct Case {
        float distance;
        bool brake;
        float drag;
    };
    for (Case c :
         {Case{5.f, true, 2.f}, {5.01f, false, 0.01f}, {3.f, true, 2.f}, {40.f, false, 0.01f}}) {
        s.playerObject->transform().SetLocalPosition(probe + Vector3(c.distance, 0, 0));
        s.Step();
        EXPECT_EQ(car.AIBrake, c.brake) << c.distance;
        EXPECT_FLOAT_EQ(body->drag, c.drag) << c.distance;
        EXPECT_EQ(car.Headlight->activeSelf(), c.brake) << c.distance;
    }
}

TEST(AIVehicleDriving, TargetAngleStaysWithinSixtyFiveDegrees) {
    TrafficScene s;
    GameObject* target = GameObject::Create("Target");
    target->transform().SetLocalPosition({0, 0, 50});
    AIVehicle& car = s.Car({0, 0, 0}, false);
    car.nextNode = TrafficScene::T(target);
    car.gameObject()->SetActive(true);
    s.Step();
    for (float steer : {1000.f, -1000.f}) {
        car.raycastSteer = steer;
        s.Step();
        EXPECT_LE(std::fabs(car.targetAngle), 65.f);
        EXPECT_NEAR(std::fabs(car.targetAngle), 65.f, 1e-3f) << steer;
    }
}

// Holds at a plain node by the node's label, the car's label and the mode.
TEST(AIVehicleRoute, HoldsAtASignalNodeOnlyAgainstItsLabelAndWhenNotGo) {
    TrafficScene s;
    GameObject* junction = GameObject::Create("Junction");
    junction->transform().SetLocalPosition({0, 0, 500});
    GameObject* a = TrafficScene::NodeObject("1", {0, 0, 100});
    GameObject* b = TrafficScene::NodeObject("2", {0, 0, 200});
    TrafficScene::N(a).nextNode = TrafficScene::T(b);
    TrafficScene::N(a).previousNode = TrafficScene::T(junction);
    TrafficScene::N(b).previousNode = TrafficScene::T(a);
    TrafficScene::N(b).nextNode = TrafficScene::T(junction);
    a->SetActive(true);
    b->SetActive(true);
    ASSERT_EQ(TrafficScene::N(a).nodeState, "NextPoint");
    ASSERT_EQ(TrafficScene::N(b).nodeState, "PreviousPoint");
    struct Case {
        GameObject* node;
        const char* myStatue;
        TrafficMode mode;
        bool holds;
    };
    const Case cases[] = {
        {a, "PreviousPoint", TrafficMode::Stop, true},
        {a, "PreviousPoint", TrafficMode::Wait, true},
        {a, "PreviousPoint", TrafficMode::Go, false},
        {a, "NextPoint", TrafficMode::Stop, false},
        {b, "NextPoint", TrafficMode::Stop, true},
        {b, "NextPoint", TrafficMode::Wait, true},
        {b, "NextPoint", TrafficMode::Go, false},
        {b, "PreviousPoint", TrafficMode::Stop, false},
    };
    for (const Case& c : cases) {
        AIVehicle& car = s.Car({0, 0, 0}, false);
        TrafficScene::N(c.node).trafficMode = c.mode;
        car.myStatue = c.myStatue;
        car.wayMove = WayMove::Right;
        car.currentNode = car.nextNode = TrafficScene::T(c.node);
        car.AIControl();
        SCOPED_TRACE(testing::Message() << c.node->name << " " << c.myStatue << " " << int(c.mode));
        EXPECT_EQ(car.trafficStop, c.holds);
        EXPECT_EQ(car.AIBrake, c.holds);
        EXPECT_EQ(car.lastNode, TrafficScene::T(c.node));
        EXPECT_EQ(car.nextNode, TrafficScene::N(c.node).nextNode);
    }
}

TEST(AIVehicleRoute, JunctionExitIsNeverTheWayIn) {
    TrafficScene s;
    GameObject* in = TrafficScene::NodeObject("3", {0, 0, -10});
    GameObject* e1 = TrafficScene::NodeObject("1", {10, 0, 0});
    GameObject* e2 = TrafficScene::NodeObject("1", {0, 0, 10});
    GameObject* e3 = TrafficScene::NodeObject("4", {-10, 0, 0});
    GameObject* j = GameObject::Create("Junction");
    auto* w = j->AddComponent<WaysControl>();
    for (GameObject* g : {in, e1, e2, e3}) {
        TrafficScene::N(g).nextNode = TrafficScene::N(g).previousNode = TrafficScene::T(j);
        g->SetActive(true);
    }
    w->way1 = TrafficScene::T(in);
    w->way2 = TrafficScene::T(e1);

    // Two exits, one the way in: the other is always taken.
    AIVehicle& car = s.Car({0, 0, -20}, false);
    car.currentNode = TrafficScene::T(j);
    car.lastNode = TrafficScene::T(in);
    for (int i = 0; i < 50; ++i) {
        car.wayMove = WayMove::Center;
        ASSERT_EQ(car.RandomWay(TrafficScene::T(in), 2), TrafficScene::T(e1));
        EXPECT_EQ(car.wayMove, WayMove::Right);
    }
    // Four exits: each other one comes up, with the direction its name gives.
    w->way3 = TrafficScene::T(e2);
    w->way4 = TrafficScene::T(e3);
    std::map<const Transform*, int> seen;
    // The pick is random, hence the many draws: with equal chances, missing one of three exits in
    // 300 is practically impossible. Both exits named 1 give Right, the one named 4 gives Left.
    for (int i = 0; i < 300; ++i) {
        Ref<Transform> out = car.RandomWay(TrafficScene::T(in), 4);
        ASSERT_NE(out, TrafficScene::T(in));
        seen[out.get()]++;
        EXPECT_EQ(car.wayMove, out == TrafficScene::T(e3) ? WayMove::Left : WayMove::Right);
    }
    EXPECT_EQ(seen.size(), 3u);
    // One exit in use keeps the current target.
    EXPECT_EQ(car.RandomWay(TrafficScene::T(e2), 1), TrafficScene::T(e2));
}

// A car placed on a road's end waypoint beside a junction (as the spawner
// places one, at Highway's town corner) reaches the junction on its first
// tick, before it ever took that waypoint's step: it still leaves by another
// exit, never straight back out by its way in. (Sent back, it swung round
// across the square into the side of a car passing through: 174 overlapping
// samples in the Highway traffic run.)
TEST(AIVehicleRoute, ACarPlacedBesideAJunctionNeverTurnsBackOutByItsWayIn) {
    TrafficScene s;
    // A T junction: the way in from the south (its end waypoint "8", 5 m
    // short of the middle), a road leaving east and one from the north.
    GameObject* j = GameObject::Create("Junction");
    GameObject* before = TrafficScene::NodeObject("7", {0, 0, -30});
    GameObject* in = TrafficScene::NodeObject("8", {0, 0, -5});
    GameObject* east = TrafficScene::NodeObject("1", {5, 0, 0});
    GameObject* eastOn = TrafficScene::NodeObject("2", {30, 0, 0});
    GameObject* north = TrafficScene::NodeObject("8", {0, 0, 5});
    GameObject* northOn = TrafficScene::NodeObject("7", {0, 0, 30});
    auto link = [](GameObject* a, GameObject* b) { // a's nextNode is b
        TrafficScene::N(a).nextNode = TrafficScene::T(b);
        TrafficScene::N(b).previousNode = TrafficScene::T(a);
    };
    link(before, in);
    TrafficScene::N(in).nextNode = TrafficScene::T(j);
    TrafficScene::N(east).previousNode = TrafficScene::T(j);
    link(east, eastOn);
    link(northOn, north);
    TrafficScene::N(north).nextNode = TrafficScene::T(j);
    for (GameObject* g : {before, in, east, eastOn, north, northOn}) g->SetActive(true);
    auto* w = j->AddComponent<WaysControl>();
    w->ways = 3;
    w->way1 = TrafficScene::T(in);
    w->way2 = TrafficScene::T(east);
    w->way3 = TrafficScene::T(north);
    w->way1Mode = w->way2Mode = w->way3Mode = 1;

    Random::InitState(7);
    std::map<const Transform*, int> taken;
    for (int i = 0; i < 30; ++i) {
        // On the way in's right side, facing the junction, its probe origin
        // (2.5 m ahead) within nextNodeDistance of the middle; no waypoint behind it.
        AIVehicle& car = s.Car({2.5f, 0, -7.5f}, false);
        car.wayMove = WayMove::Right;
        car.myStatue = "NextPoint";
        car.currentNode = TrafficScene::T(in);
        car.nextNode = TrafficScene::T(j);
        car.AIControl();
        ASSERT_EQ(car.currentNode, TrafficScene::T(j));
        EXPECT_EQ(car.lastNode, TrafficScene::T(in));
        ASSERT_NE(car.nextNode, TrafficScene::T(in)) << "placement " << i;
        taken[car.nextNode.get()]++;
        car.gameObject()->SetActive(false);
    }
    EXPECT_EQ(taken.size(), 2u) << "both other exits come up";
}

TEST(AIContollerCaps, PedestrianCapByDeviceMemory) {
    TrafficScene s;
    // Both limits include their own value: 3072 still gives 4 and 6144 still gives 8, and one more
    // moves up a step.
    for (auto [mb, humans] : {std::pair{3072.f, 4}, {3073.f, 8}, {6144.f, 8}, {6145.f, 12}}) {
        s.manager->DeviceMemory = mb;
        s.manager->DefaultSettingsOnSystemMemory();
        EXPECT_EQ(s.manager->maxHumans, humans) << mb;
    }
}
