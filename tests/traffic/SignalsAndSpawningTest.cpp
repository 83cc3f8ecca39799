#include "TrafficFixture.h"
#include "platform/render/Renderer.h"
#include "traffic/CreateAI.h"
#include "traffic/TrafficLight.h"
#include <gtest/gtest.h>

namespace {
// A junction with two signalled exits (masks 1 and 2, 10 s phases) and a
// lamp post on exit 1.
struct SignalScene : TrafficScene {
    GameObject* exit1 = NodeObject("1", {0, 0, 10});
    GameObject* exit2 = NodeObject("2", {10, 0, 0});
    WaysControl* junction = nullptr;
    GameObject *red, *yellow, *green;

    SignalScene() {
        playerObject->transform().SetLocalPosition({0, 0, 50});
        GameObject* j = GameObject::Create("Junction");
        j->SetActive(false);
        junction = j->AddComponent<WaysControl>();
        junction->ways = 2;
        junction->way1 = T(exit1);
        junction->way2 = T(exit2);
        junction->TCActive = true;
        junction->TrafficTime = 10.f;
        junction->TrafficWays = 2;
        junction->trafficNumbers = {1, 2, 0};
        for (GameObject* e : {exit1, exit2}) N(e).nextNode = N(e).previousNode = T(j);
        GameObject* post = GameObject::Create("Post");
        post->SetActive(false);
        red = GameObject::Create("Red", post);
        yellow = GameObject::Create("Yellow", post);
        green = GameObject::Create("Green", post);
        auto* light = post->AddComponent<TrafficLight>();
        light->currentNode = T(exit1);
        light->redLight = Ref<GameObject>(red);
        light->yellowLight = Ref<GameObject>(yellow);
        light->greenLight = Ref<GameObject>(green);
        for (GameObject* g : {exit1, exit2, j, post}) g->SetActive(true);
    }
    std::string Lamps() const {
        return std::string(red->activeSelf() ? "R" : "") + (yellow->activeSelf() ? "Y" : "") +
               (green->activeSelf() ? "G" : "");
    }
};
} // namespace

TEST(TrafficSignals, TwoPhasesCycleGoAmberThenTheOtherAndFreezeFarFromThePlayer) {
    SignalScene s;
    s.Step();
    struct Check {
        float at; // seconds since start
        TrafficMode exit1, exit2;
        const char* lamps;
    };
    const Check checks[] = {
        {0.5f, TrafficMode::Go, TrafficMode::Stop, "G"},
        {9.8f, TrafficMode::Go, TrafficMode::Stop, "G"},
        {10.3f, TrafficMode::Wait, TrafficMode::Wait, "Y"},
        {12.8f, TrafficMode::Wait, TrafficMode::Wait, "Y"},
        {13.3f, TrafficMode::Stop, TrafficMode::Go, "R"},
        {22.8f, TrafficMode::Stop, TrafficMode::Go, "R"},
        {23.3f, TrafficMode::Wait, TrafficMode::Wait, "Y"},
        {26.3f, TrafficMode::Go, TrafficMode::Stop, "G"},
    };
    float t = 0.f;
    for (const Check& c : checks) {
        s.RunFor(c.at - t);
        t = c.at;
        EXPECT_EQ(TrafficScene::N(s.exit1).trafficMode, c.exit1) << c.at;
        EXPECT_EQ(TrafficScene::N(s.exit2).trafficMode, c.exit2) << c.at;
        EXPECT_EQ(s.Lamps(), c.lamps) << c.at;
    }
    EXPECT_TRUE(TrafficScene::N(s.exit1).trafficNode);

    // 301 units away: the lamps are dark and the phase stands still.
    s.playerObject->transform().SetLocalPosition({0, 0, 301});
    int phase = s.junction->TrafficNumber;
    float timer = s.junction->TrafficTimer;
    s.RunFor(30.f);
    EXPECT_EQ(s.junction->TrafficNumber, phase);
    EXPECT_FLOAT_EQ(s.junction->TrafficTimer, timer);
    EXPECT_EQ(s.Lamps(), "");
    // Within 300 but beyond 200: the cycle runs on, the lamps stay dark.
    s.playerObject->transform().SetLocalPosition({0, 0, 250});
    s.RunFor(1.f);
    EXPECT_LT(s.junction->TrafficTimer, timer);
    EXPECT_EQ(s.Lamps(), "");
}

TEST(TrafficSignals, AJunctionWithoutSignalsLeavesItsExitsOnGo) {
    SignalScene s;
    s.junction->TCActive = false;
    TrafficScene::N(s.exit1).trafficMode = TrafficMode::Go;
    TrafficScene::N(s.exit2).trafficMode = TrafficMode::Go;
    // With signals on, exit 1 would be at Stop after 15 s, so this run is long enough to show that
    // nothing drives the modes.
    s.RunFor(15.f);
    EXPECT_EQ(TrafficScene::N(s.exit1).trafficMode, TrafficMode::Go);
    EXPECT_EQ(TrafficScene::N(s.exit2).trafficMode, TrafficMode::Go);
}

namespace {
// Ground, a spawner at the origin, a car template and waypoints at given
// distances along +X, each linked to a neighbour 10 units on.
struct SpawnScene : TrafficScene {
    CreateAI* spawner = nullptr;
    GameObject* camera = nullptr;

    SpawnScene() {
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = 8;
        ground->transform().SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {2000, 1, 2000};
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        GameObject* car = GameObject::Create("Template", templates);
        car->tag = CreateAI::kCarTag;
        car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4}; // its hull
        auto* ai = car->AddComponent<AIVehicle>();
        ai->vehicleStatus = VehicleStatus::AI;
        manager->vehicleTemplates = {Ref<GameObject>(car)};
        camera = GameObject::Create("Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        LookAway();
        spawner = GameObject::Create("Spawner")->AddComponent<CreateAI>();
        spawner->nodeMask = LayerMask::Layer(14);
    }
    void LookAway() { camera->transform().SetLocalRotation(Quat::LookRotation({-1, 0, 0})); }
    GameObject* Waypoint(Vector3 at) {
        GameObject* a = NodeObject("1", at + Vector3(0, 1, 0));
        GameObject* b = NodeObject("2", at + Vector3(0, 1, 10));
        N(a).mode = N(b).mode = "TwoWay";
        N(a).widthDistance = N(b).widthDistance = 3.f;
        N(a).nextNode = T(b);
        N(b).previousNode = T(a);
        N(a).previousNode = T(b);
        N(b).nextNode = T(a);
        a->SetActive(true);
        b->SetActive(true);
        return a;
    }
    int Spawned() {
        int n = 0;
        for (const auto& r : scene().roots()) n += r->name == "AIVehicle" && !r->isDestroyPending();
        return n;
    }
};
} // namespace

TEST(TrafficSpawning, PlacesCarsOnlyInTheRingAndOutOfView) {
    struct Case {
        float distance;
        bool inView;
        bool blocked; // another vehicle within 25 units
        bool spawns;
    };
    const Case cases[] = {
        {199.f, false, false, false}, {251.f, false, false, false}, {220.f, true, false, false},
        {220.f, false, false, true},  {220.f, false, true, false},  {249.f, false, false, true},
    };
    for (const Case& c : cases) {
        SpawnScene s;
        s.Waypoint({c.distance, 0, 0}); // the partner node lies at the same ring distance
        if (c.inView) s.camera->transform().SetLocalRotation(Quat::LookRotation({1, 0, 0}));
        if (c.blocked) {
            GameObject* other = GameObject::Create("Parked");
            other->tag = CreateAI::kCarTag;
            other->transform().SetLocalPosition({c.distance + 20.f, 0.5f, 5});
            other->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
        }
        s.Step(3);
        SCOPED_TRACE(testing::Message() << c.distance << (c.inView ? " in view" : "")
                                        << (c.blocked ? " blocked" : ""));
        EXPECT_EQ(s.Spawned() > 0, c.spawns);
        EXPECT_EQ(s.manager->currentVehicles > 0, c.spawns);
    }
}

TEST(TrafficSpawning, ASpawnedCarStandsInItsLaneFacingAlongThePath) {
    for (int run = 0; run < 6; ++run) { // both directions come up
        SpawnScene s;
        s.Waypoint({220, 0, 0});
        s.Step();
        GameObject* car = s.spawner->AiVehicleCreated.get();
        ASSERT_TRUE(car);
        EXPECT_EQ(car->name, "AIVehicle");
        EXPECT_EQ(s.Spawned(), 1); // the partner node is taken by then
        auto d = car->GetComponent<AIVehicle>();
        ASSERT_TRUE(d->currentNode);
        Node& node = *d->currentNode->gameObject()->GetComponent<Node>();
        // The direction is drawn by the spawner, so the expected values are derived from its draw
        // and either outcome can be checked.
        bool back = s.spawner->randomWay == 1;
        EXPECT_EQ(d->wayMove, back ? WayMove::Left : WayMove::Right);
        EXPECT_EQ(d->myStatue, back ? "PreviousPoint" : "NextPoint");
        EXPECT_EQ(d->nextNode, back ? node.previousNode : node.nextNode);
        Vector3 along = glm::normalize(d->nextNode->position() - node.transform().position());
        // A dot product of 0.999 allows about 2.5 degrees of error.
        EXPECT_GT(glm::dot(car->transform().forward(), along), 0.999f);
        // On the ground plus 0.5, moved to its own right by the node's width.
        Vector3 offset = car->transform().position() - node.transform().position();
        // The node hovers at y = 1, so a height of 0.5 shows that the car was placed from the
        // ground and not from the node.
        EXPECT_NEAR(car->transform().position().y, 0.5f, 1e-3f);
        // The right vector turns with the car, so cars bound in opposite directions stand 3 units
        // to opposite sides of the path.
        EXPECT_NEAR(glm::dot(offset, car->transform().right()), node.widthDistance, 1e-3f);
    }
}

// A car placed on a road's end waypoint facing into a junction with signals
// stands back, its nose short of the waypoint (the square's edge): on it, the
// car stood half in the square, held by the signal in the way of cars turning
// out. At a junction without signals it stands on the waypoint as before.
TEST(TrafficSpawning, ACarPlacedFacingASignalledJunctionStandsShortOfItsSquare) {
    for (bool signals : {true, false}) {
        SCOPED_TRACE(signals ? "signals" : "no signals");
        SpawnScene s;
        GameObject* junction = GameObject::Create("Junction");
        junction->transform().SetLocalPosition({220, 1, 10});
        junction->AddComponent<WaysControl>()->TCActive = signals;
        GameObject* edge = SpawnScene::NodeObject("1", {220, 1, 0});
        Node& n = SpawnScene::N(edge);
        n.mode = "TwoWay";
        n.widthDistance = 3.f;
        n.nextNode = n.previousNode = SpawnScene::T(junction); // either way faces it
        edge->SetActive(true);
        s.Step();
        GameObject* car = s.spawner->AiVehicleCreated.get();
        ASSERT_TRUE(car);
        const Transform& t = car->transform();
        ASSERT_GT(glm::dot(t.forward(), Vector3(0, 0, 1)), 0.999f) << "facing the junction";
        const float toEdge = glm::dot(edge->transform().position() - t.position(), t.forward());
        const float nose = 2.f; // half the template's hull
        if (signals)
            EXPECT_NEAR(toEdge - nose, CreateAI::kSquareClearance, 1e-3f);
        else
            EXPECT_NEAR(toEdge, 0.f, 1e-3f);
    }
}

// The cap holds the cars in play at once: removed cars give their places
// back, and new ones take them at the next spawn turns.
TEST(TrafficSpawning, NoMoreCarsThanTheCapAndRemovedCarsAreReplaced) {
    SpawnScene s;
    s.manager->maxVehicles = 3;
    s.spawner->InstantiateTime = 0.1f;
    for (int k = 0; k < 8; ++k) s.Waypoint(Quat::Euler(0, 45.f * float(k), 0) * Vector3(0, 0, 230));
    s.LookAway();
    s.camera->transform().SetLocalPosition({0, 500, 0});
    s.camera->transform().SetLocalRotation(Quat::LookRotation({0, 1, 0}));
    s.RunFor(1.f);
    EXPECT_EQ(s.Spawned(), 3);
    for (const auto& r : s.scene().roots())
        if (r->name == "AIVehicle") GameObject::Destroy(r.get());
    s.Step();
    EXPECT_EQ(s.Spawned(), 0);
    s.RunFor(2.f);
    EXPECT_EQ(s.Spawned(), 3);
    EXPECT_EQ(s.manager->currentVehicles, 3);
}
