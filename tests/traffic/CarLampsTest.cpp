#include "traffic/CarLamps.h"
#include "TrafficFixture.h"
#include "effects/WorldLook.h"
#include "traffic/VehicleControl.h"
#include <gtest/gtest.h>

// Each lamp by its rule: brake lamps with the brake, reversing lamps while
// backing up (rolling back, or reverse throttle from a stand; not while it
// still rolls forward), indicators blinking for their side, head lamps when
// it is dark.
TEST(CarLamps, ShowsEachLampByItsRule) {
    using S = CarLamps::Shown;
    struct Case {
        const char* what;
        bool braking;
        float speed, throttle;
        int indicating;
        bool dark;
        float clock;
        S shown;
    };
    const float on = 0.1f, off = CarLamps::kBlinkPeriod * 0.5f + 0.1f;
    for (const Case& c : {
             Case{"cruising", false, 10.f, 0.5f, 0, false, on, S{}},
             Case{"braking", true, 10.f, 0.5f, 0, false, on, S{.brake = true}},
             Case{"standing on the brake", true, 0.f, 0.f, 0, false, on, S{.brake = true}},
             Case{"rolling back", false, -1.f, -0.2f, 0, false, on, S{.reverse = true}},
             Case{"reverse from a stand", false, 0.f, -0.2f, 0, false, on, S{.reverse = true}},
             Case{"reverse throttle, still rolling on", false, 3.f, -0.2f, 0, false, on, S{}},
             Case{"turning left, lamp on", false, 5.f, 0.2f, -1, false, on, S{.left = true}},
             Case{"turning left, lamp off", false, 5.f, 0.2f, -1, false, off, S{}},
             Case{"turning right", false, 5.f, 0.2f, 1, false, on, S{.right = true}},
             Case{"after dark", false, 10.f, 0.5f, 0, true, on, S{.head = true}},
             Case{"braking into a right turn at night", true, 8.f, 0.f, 1, true, on,
                  S{.head = true, .brake = true, .right = true}},
         }) {
        EXPECT_EQ(CarLamps::Rule(c.braking, c.speed, c.throttle, c.indicating, c.dark, c.clock),
                  c.shown)
            << c.what;
    }
}

namespace {
// A staged car with a drive and its lamps, on a road from A to B into a
// junction whose only way out other than the way in turns right.
struct LampedCar : TrafficScene {
    AIVehicle* car = nullptr;
    CarLamps* lamps = nullptr;
    GameObject* world = nullptr;

    LampedCar() {
        GameObject *a = NodeObject("A", {0, 1, 0}), *b = NodeObject("B", {0, 1, 20}),
                   *c = NodeObject("1", {20, 1, 40}), *d = NodeObject("D", {60, 1, 40});
        GameObject* j = GameObject::Create("Junction");
        j->SetActive(false);
        j->transform().SetLocalPosition({0, 1, 40});
        auto* w = j->AddComponent<WaysControl>();
        w->ways = 2;
        w->way1 = T(c);
        w->way2 = T(b);
        N(a).nextNode = T(b);
        N(b).previousNode = T(a);
        N(b).nextNode = T(j);
        N(c).previousNode = T(j);
        N(c).nextNode = T(d);
        N(d).previousNode = T(c);
        for (GameObject* g : {a, b, c, d, j}) g->SetActive(true);

        car = &Car({0, 0, 0}, false);
        car->currentNode = T(a);
        car->nextNode = T(b);
        car->wayMove = WayMove::Right;
        car->myStatue = "NextPoint";
        car->forwardSpeed = 40.f;
        car->gameObject()->AddComponent<VehicleControl>();
        lamps = car->gameObject()->AddComponent<CarLamps>();
        for (auto [name, lamp] : {std::pair{"Head", &lamps->headlamps},
                                  {"Brake", &lamps->brakeLamps},
                                  {"Reverse", &lamps->reverseLamps},
                                  {"Left", &lamps->indicatorLeft},
                                  {"Right", &lamps->indicatorRight}}) {
            GameObject* g = GameObject::Create(name, car->gameObject());
            g->SetActive(false);
            *lamp = Ref<GameObject>(g);
        }
        world = GameObject::Create("Weather");
        world->SetActive(false);
        world->AddComponent<WorldLook>();
        car->gameObject()->SetActive(true);
        Step();
    }
    ~LampedCar() { world->SetActive(false); }
    bool Lit(const Ref<GameObject>& lamp) const { return lamp->activeSelf(); }
};
} // namespace

// On the road: the indicator blinks right from the moment the car draws its
// exit at the junction until it is out on the exit; brake lamps show while
// the bus close by stops it; head lamps show in a storm and go out after.
TEST(CarLamps, StagedCarIndicatesItsTurnBrakesAndLightsUpInTheStorm) {
    LampedCar s;
    bool leftSeen = false, rightSeen = false, rightDark = false, outOnTheExit = false;
    int framesInJunction = 0;
    for (int frame = 0; frame < 60 * 20 && !outOnTheExit; ++frame) {
        s.Step();
        const bool inJunction =
            s.car->currentNode && s.car->currentNode->gameObject()->name == "Junction";
        if (inJunction) {
            ++framesInJunction;
            EXPECT_EQ(s.car->indicating, 1);
        } else {
            EXPECT_EQ(s.car->indicating, 0) << frame;
        }
        leftSeen = leftSeen || s.Lit(s.lamps->indicatorLeft);
        rightSeen = rightSeen || s.Lit(s.lamps->indicatorRight);
        rightDark = rightDark || (inJunction && !s.Lit(s.lamps->indicatorRight));
        outOnTheExit = framesInJunction > 0 && !inJunction;
    }
    EXPECT_TRUE(outOnTheExit);
    EXPECT_GT(framesInJunction, 0);
    EXPECT_TRUE(rightSeen);
    EXPECT_TRUE(rightDark); // it blinks
    EXPECT_FALSE(leftSeen);
    EXPECT_FALSE(s.Lit(s.lamps->indicatorRight)); // out on the exit

    // The bus stands in its path: it brakes, its brake lamps show.
    EXPECT_FALSE(s.Lit(s.lamps->brakeLamps));
    const Transform& t = s.car->transform();
    s.playerObject->transform().SetLocalPosition(s.car->raycastPoint->position() +
                                                 t.forward() * 3.f);
    s.Step();
    EXPECT_TRUE(s.car->AIBrake);
    EXPECT_TRUE(s.Lit(s.lamps->brakeLamps));
    EXPECT_FALSE(s.Lit(s.lamps->reverseLamps));

    EXPECT_FALSE(s.Lit(s.lamps->headlamps));
    s.world->GetComponent<WorldLook>()->headlamps = true;
    s.world->SetActive(true);
    s.Step();
    EXPECT_TRUE(s.Lit(s.lamps->headlamps));
    s.world->SetActive(false);
    s.Step();
    EXPECT_FALSE(s.Lit(s.lamps->headlamps));
}
