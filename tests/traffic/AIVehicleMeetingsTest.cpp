#include "HullOverlap.h"
#include "TrafficFixture.h"
#include "traffic/VehicleControl.h"
#include <gtest/gtest.h>

// Drivers that meet what their probes see: a reversing car looks behind it,
// and of two cars nose to nose one backs off while the other holds.
namespace {
struct MeetingScene : TrafficScene {
    // A driving car with a hull on the probes' layer at `at`, facing `heading`
    // (degrees about up), steering at a target 200 units ahead.
    AIVehicle& DrivingCar(Vector3 at, float heading) {
        AIVehicle& car = Car(at, false);
        GameObject* g = car.gameObject();
        g->layer = 11;
        g->transform().SetLocalRotation(Quat::Euler(0.f, heading, 0.f));
        g->AddComponent<BoxCollider>()->size = {1.8f, 1.5f, 4.f};
        g->AddComponent<VehicleControl>();
        car.forwardSpeed = 40.f; // a city car's cruise
        GameObject* target = GameObject::Create("Target");
        target->transform().SetLocalPosition(at + g->transform().forward() * 200.f);
        car.nextNode = T(target);
        g->SetActive(true);
        return car;
    }
    static GameObject* Wall(Vector3 at) {
        GameObject* wall = GameObject::Create("Wall");
        wall->layer = 11;
        wall->transform().SetLocalPosition(at);
        wall->AddComponent<BoxCollider>()->size = {4.f, 2.f, 1.f};
        return wall;
    }
    // How far the car got along its own start heading.
    static float Progress(const AIVehicle& car, Vector3 from, Vector3 heading) {
        return glm::dot(car.transform().position() - from, heading);
    }
};
} // namespace

// A car backing up from a wall stops short of a wall behind it, sleeps while
// both stay, and backs up again once the one behind is gone. Driving forward
// it never looks behind.
TEST(AIVehicleMeetings, AReversingCarStopsShortOfWhatIsBehindIt) {
    MeetingScene s;
    MeetingScene::Wall({0, 0, 2.5f + 4.f + 0.5f});
    GameObject* behind = MeetingScene::Wall({0, 0, -2.f - 3.f - 0.5f}); // 3 behind the tail
    AIVehicle& car = s.DrivingCar({0, 0, 0}, 0.f);
    s.Step();
    ASSERT_TRUE(car.RearGear);
    EXPECT_FALSE(car.rearBlocked) << "waiting, not reversing: nothing is looked at behind";
    for (int frame = 0; frame < 60 * 20 && !car.rearBlocked; ++frame) s.Step();
    ASSERT_TRUE(car.rearBlocked) << "it never saw the wall";
    s.RunFor(1.f);
    const float tail = car.transform().position().z - 2.f, wall = -2.f - 3.f;
    EXPECT_GT(tail - wall, 0.3f) << "stopped short of the wall behind";
    EXPECT_EQ(car.GetComponent<VehicleControl>()->speed, 0.f);
    EXPECT_EQ(car.stopTimer, 3.f) << "still backing up, only blocked";
    EXPECT_TRUE(car.Asleep()) << "blocked both ways, it sleeps until something moves";
    behind->transform().SetLocalPosition({0, 0, -100.f});
    s.RunFor(0.5f);
    EXPECT_FALSE(car.rearBlocked);
    EXPECT_LT(car.GetComponent<VehicleControl>()->speed, 0.f) << "reversing again";
}

// Two cars nose to nose on one line, as in a junction square: the newer
// backs off while the older stands, then the older drives on. When the newer
// cannot back off (a wall behind it) the older backs off instead, so neither
// waits for good. Either way the hulls never overlap.
TEST(AIVehicleMeetings, NoseToNoseTheNewerCarBacksOffAndNeitherWaitsForGood) {
    for (bool newerBlocked : {false, true}) {
        SCOPED_TRACE(newerBlocked ? "the newer car is blocked behind" : "room behind both");
        MeetingScene s;
        const Vector3 olderAt(0, 0, 0), newerAt(0, 0, 8.f);
        AIVehicle& older = s.DrivingCar(olderAt, 0.f);
        s.Step();
        AIVehicle& newer = s.DrivingCar(newerAt, 180.f);
        if (newerBlocked) MeetingScene::Wall(newerAt + Vector3(0, 0, 2.f + 1.5f));
        s.Step();
        ASSERT_TRUE(older.Outranks(newer));
        ASSERT_FALSE(newer.Outranks(older));
        int overlapping = 0;
        float olderBest = 0.f, newerBest = 0.f, newerLeast = 0.f, olderLeast = 0.f;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            s.Step();
            overlapping += HullsOverlap(Ref<AIVehicle>(&older), Ref<AIVehicle>(&newer));
            const float o = MeetingScene::Progress(older, olderAt, {0, 0, 1});
            const float n = MeetingScene::Progress(newer, newerAt, {0, 0, -1});
            olderBest = std::max(olderBest, o), olderLeast = std::min(olderLeast, o);
            newerBest = std::max(newerBest, n), newerLeast = std::min(newerLeast, n);
        }
        EXPECT_EQ(overlapping, 0);
        if (!newerBlocked) {
            EXPECT_LT(newerLeast, -1.f) << "the newer car backed off";
            EXPECT_GT(olderLeast, -0.5f) << "the older car held its ground";
            EXPECT_GT(olderBest, 8.f) << "the older car drove on";
        } else {
            EXPECT_LT(olderLeast, -1.f) << "the older car backed off for the blocked one";
            EXPECT_GT(newerBest, 3.f) << "the blocked car drove on";
        }
    }
}

// A car catching up a slower one ahead of it in its lane, off to one side
// so that only a side probe sees it, keeps behind it instead of steering
// round it and drawing alongside (into its flank); the slower car here sits
// on either side, and the follower drives on once that car pulls away.
TEST(AIVehicleMeetings, ACarSeenByASideProbeGoingItsWayIsFollowedNotPassed) {
    for (float side : {1.5f, -1.5f}) {
        SCOPED_TRACE(side > 0.f ? "slower car to the right" : "slower car to the left");
        MeetingScene s;
        AIVehicle& follower = s.DrivingCar({0, 0, 0}, 0.f);
        AIVehicle& slower = s.DrivingCar({side, 0, 12.f}, 0.f);
        slower.forwardSpeed = 8.f; // a fifth of the follower's cruise
        int overlapping = 0;
        float lead = 1e9f; // the least the slower car was ahead of the follower
        for (int frame = 0; frame < 60 * 12; ++frame) {
            s.Step();
            overlapping += HullsOverlap(Ref<AIVehicle>(&follower), Ref<AIVehicle>(&slower));
            lead =
                std::min(lead, slower.transform().position().z - follower.transform().position().z);
        }
        EXPECT_EQ(overlapping, 0);
        EXPECT_GT(lead, 4.f) << "it drew alongside";
        EXPECT_GT(follower.transform().position().z, 12.f) << "it kept moving behind it";
        slower.forwardSpeed = 80.f;
        const float before = follower.transform().position().z;
        s.RunFor(3.f);
        EXPECT_GT(follower.transform().position().z - before, 10.f) << "it drives on";
    }
}
