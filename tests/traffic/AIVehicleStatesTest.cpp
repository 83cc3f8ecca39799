#include "TrafficFixture.h"
#include <gtest/gtest.h>

// A wall 4 units ahead of the centre probe: the car waits 5-10 s on the
// brake, then brakes for 3 s while it still sees the wall, then backs up
// with reversed steering; once nothing has been seen for 1 s it drives again.
TEST(AIVehicleStates, WaitsThenBrakesThenBacksUpFromAWallUntilClear) {
    TrafficScene s;
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 11;
    wall->transform().SetLocalPosition({0, 0, 2.5f + 4.f + 0.5f});
    wall->AddComponent<BoxCollider>()->size = {4.f, 2.f, 1.f};
    GameObject* target = GameObject::Create("Target");
    target->transform().SetLocalPosition({20, 0, 40}); // ahead and to the right
    AIVehicle& car = s.Car({0, 0, 0}, false);
    car.nextNode = TrafficScene::T(target);
    car.gameObject()->SetActive(true);
    s.Step();

    ASSERT_TRUE(car.RearGear);
    const float wait = car.waitingTime;
    EXPECT_GE(wait, 4.9f);
    EXPECT_LT(wait, 10.f);
    // Waiting: no throttle, on the brake, the timer runs down.
    s.RunFor(wait - 0.5f);
    EXPECT_TRUE(car.RearGear);
    EXPECT_EQ(car.AIAccel, 0.f);
    EXPECT_TRUE(car.AIBrake);
    EXPECT_EQ(car.stopTimer, 0.f);
    EXPECT_GT(car.AISteer, 0.f) << "steers toward its target while waiting";
    // Blocked: braking while the stop timer rises to 3.
    s.RunFor(1.5f);
    EXPECT_EQ(car.waitingTime, 0.f);
    EXPECT_GT(car.stopTimer, 0.f);
    EXPECT_LT(car.stopTimer, 3.f);
    EXPECT_TRUE(car.AIBrake);
    EXPECT_EQ(car.AIAccel, 0.f);
    // Backing up: reverse at half rate, steering reversed.
    s.RunFor(2.5f);
    EXPECT_EQ(car.stopTimer, 3.f);
    EXPECT_FLOAT_EQ(car.AIAccel, car.currentFwdSpeed / -100.f);
    s.RunFor(1.f);
    EXPECT_LT(car.AISteer, 0.f) << "reversed steering while backing up";
    // A second of nothing seen ends it.
    wall->transform().SetLocalPosition({0, 0, 200.f});
    s.RunFor(0.9f);
    EXPECT_TRUE(car.RearGear);
    s.RunFor(0.2f);
    EXPECT_FALSE(car.RearGear);
    EXPECT_EQ(car.stopTimer, 0.f);
    EXPECT_FLOAT_EQ(car.AIAccel, car.currentFwdSpeed / 50.f);
}

// The lateral offset inside a lane: anywhere across a one-way lane, at least
// 3 units right of the centre line on a two-way road (at most 20), drawn
// again only when the node's width differs from the last one seen.
TEST(AIVehicleStates, LaneOffsetDrawsOnOneWayAndTwoWayRoads) {
    TrafficScene s;
    struct Case {
        bool oneWay;
        float width;
        float lo, hi;
        bool redrawnOnSameWidth;
    };
    for (Case c : {Case{true, 4.f, -4.f, 4.f, false},
                   {false, 10.f, 3.f, 10.f, false},
                   {false, 2.f, 3.f, 3.f, false},
                   {false, 25.f, 3.f, 20.f, true}}) {
        GameObject* g = TrafficScene::NodeObject("1", {0, 0, 0});
        Node& node = TrafficScene::N(g);
        node.widthDistance = c.width;
        AIVehicle& car = s.Car({0, 0, 0}, false);
        car.oneWay = c.oneWay;
        SCOPED_TRACE(testing::Message() << (c.oneWay ? "one-way " : "two-way ") << c.width);
        float lo = 1e9f, hi = -1e9f;
        int redraws = 0;
        for (int i = 0; i < 400; ++i) {
            car.maxWidthDistance = -1.f; // a new node: draw
            car.widthDistanceRefrash(&node);
            lo = std::min(lo, car.widthDistance);
            hi = std::max(hi, car.widthDistance);
            const float drawn = car.widthDistance;
            for (int k = 0; k < 4; ++k) {
                car.widthDistanceRefrash(&node);
                redraws += car.widthDistance != drawn;
            }
        }
        EXPECT_GE(lo, c.lo);
        EXPECT_LE(hi, c.hi);
        EXPECT_LT(lo, c.lo + (c.hi - c.lo) * 0.1f + 1e-4f) << "draws reach the low end";
        EXPECT_GT(hi, c.hi - (c.hi - c.lo) * 0.1f - 1e-4f) << "draws reach the high end";
        EXPECT_EQ(redraws > 0, c.redrawnOnSameWidth);
        car.widthDistanceRefrash(nullptr); // a missing node changes nothing
    }
}

// A car held at a signal waypoint that could not stop before coming near the
// next waypoint keeps the held one until it shows Go: it never runs the red.
TEST(AIVehicleStates, AHeldCarKeepsItsWaypointUntilGoEvenNearTheNext) {
    TrafficScene s;
    GameObject* junction = GameObject::Create("Junction");
    junction->transform().SetLocalPosition({0, 0, 6});
    GameObject* entry = TrafficScene::NodeObject("1", {0, 0, 0});
    GameObject* before = TrafficScene::NodeObject("2", {0, 0, -25});
    TrafficScene::N(entry).previousNode = TrafficScene::T(before);
    TrafficScene::N(entry).nextNode = TrafficScene::T(junction);
    TrafficScene::N(before).nextNode = TrafficScene::T(entry);
    TrafficScene::N(before).previousNode = TrafficScene::T(junction);
    entry->SetActive(true);
    before->SetActive(true);
    ASSERT_EQ(TrafficScene::N(entry).nodeState, "PreviousPoint");
    TrafficScene::N(entry).trafficMode = TrafficMode::Stop;

    // Front probe 2.5 ahead of the car: 2 units short of the junction's
    // waypoint, well inside the capture distance of 10.
    AIVehicle& car = s.Car({0, 0, 1.5f}, false);
    car.myStatue = "NextPoint";
    car.wayMove = WayMove::Right;
    car.currentNode = car.nextNode = TrafficScene::T(entry);
    car.AIControl();
    EXPECT_TRUE(car.trafficStop);
    EXPECT_EQ(car.nextNode, TrafficScene::T(junction));
    car.trafficStop = false;
    car.AIControl();
    EXPECT_EQ(car.currentNode, TrafficScene::T(entry)) << "ran the red";
    EXPECT_TRUE(car.trafficStop);

    TrafficScene::N(entry).trafficMode = TrafficMode::Go;
    car.trafficStop = false;
    car.AIControl();
    EXPECT_EQ(car.currentNode, TrafficScene::T(junction));
}
