#include "PhysicsFixture.h"
#include <gtest/gtest.h>

namespace {
// A gate trigger at x = 0 and a ball that flies through it along +X; its
// collider may sit on a child, under the body (as a vehicle's do).
struct Gate : PhysicsScene {
    GameObject* gate;
    GameObject* ball;
    EventRecorder* gateLog;
    EventRecorder* ballLog;
    explicit Gate(bool colliderOnChild = false) {
        gate = Box("Gate", {0, 0, 0}, {1, 4, 4}, true);
        gateLog = gate->AddComponent<EventRecorder>();
        if (colliderOnChild) {
            ball = GameObject::Create("Ball");
            ball->transform().SetLocalPosition({-3, 0, 0});
            ball->AddComponent<Rigidbody>();
            GameObject::Create("Shell", ball)->AddComponent<SphereCollider>()->radius = 0.5f;
        } else {
            ball = Ball("Ball", {-3, 0, 0});
        }
        ball->GetComponent<Rigidbody>()->useGravity = false;
        ballLog = ball->AddComponent<EventRecorder>();
    }
    void Fly(float vx, int steps) {
        ball->GetComponent<Rigidbody>()->SetVelocity({vx, 0, 0});
        FixedSteps(steps);
    }
};
} // namespace

TEST(Triggers, EnterOncePerCrossingStayWhileInsideExitOnce) {
    Gate g;
    g.Fly(5.f, 60); // 6 m: in at about x = -1, out at about x = 1
    EXPECT_EQ(g.gateLog->Count("TriggerEnter:Ball"), 1);
    EXPECT_EQ(g.gateLog->Count("TriggerExit:Ball"), 1);
    EXPECT_EQ(g.ballLog->Count("TriggerEnter:Gate"), 1);
    EXPECT_EQ(g.ballLog->Count("TriggerExit:Gate"), 1);
    // Inside for 2 m at 5 m/s: about 20 steps, each one a stay.
    EXPECT_NEAR(g.gateLog->Count("TriggerStay:Ball"), 19, 2);
    // Enter first, stays between, exit last.
    EXPECT_EQ(g.gateLog->log.front(), "TriggerEnter:Ball");
    EXPECT_EQ(g.gateLog->log.back(), "TriggerExit:Ball");
    // Back through: a second crossing.
    g.Fly(-5.f, 60);
    EXPECT_EQ(g.gateLog->Count("TriggerEnter:Ball"), 2);
    EXPECT_EQ(g.gateLog->Count("TriggerExit:Ball"), 2);
    EXPECT_EQ(g.gateLog->Count("CollisionEnter"), 0); // triggers never collide
}

// A collider that leaves while inside sends one exit to the side that stays;
// the side that left hears nothing more.
TEST(Triggers, LeavingByDeactivationOrDestroySendsOneExit) {
    enum How { DeactivateBall, DeactivateGate, DestroyBall, DisableGateCollider, DestroyShelled };
    for (How how :
         {DeactivateBall, DeactivateGate, DestroyBall, DisableGateCollider, DestroyShelled}) {
        Gate g(how == DestroyShelled);
        g.Fly(5.f, 25); // inside now
        ASSERT_EQ(g.gateLog->Count("TriggerEnter:"), 1) << how;
        g.ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
        EventRecorder* stays =
            how == DeactivateGate || how == DisableGateCollider ? g.ballLog : g.gateLog;
        EventRecorder* leaves = stays == g.ballLog ? g.gateLog : g.ballLog;
        size_t leavesBefore = leaves->log.size();
        switch (how) {
        case DeactivateBall:
            g.ball->SetActive(false);
            break;
        case DeactivateGate:
            g.gate->SetActive(false);
            break;
        case DestroyBall:
        case DestroyShelled:
            GameObject::Destroy(g.ball);
            break;
        case DisableGateCollider:
            g.gate->GetComponent<Collider>()->SetEnabled(false);
            break;
        }
        g.FixedSteps(10);
        EXPECT_EQ(stays->Count("TriggerExit:"), 1) << how;
        if (how != DestroyBall && how != DestroyShelled) {
            EXPECT_EQ(leaves->log.size(), leavesBefore) << how;
        }
        // The stays stop with the exit.
        size_t after = stays->log.size();
        g.FixedSteps(5);
        EXPECT_EQ(stays->log.size(), after) << how;
    }
}

TEST(Triggers, ReEnableInsideSendsAFreshEnter) {
    Gate g;
    g.Fly(5.f, 25);
    g.ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    g.gate->SetActive(false);
    g.FixedSteps(2);
    g.gate->SetActive(true);
    g.FixedSteps(2);
    EXPECT_EQ(g.ballLog->Count("TriggerEnter:Gate"), 2);
    EXPECT_EQ(g.ballLog->Count("TriggerExit:Gate"), 1);
}

// A handler that switches the trigger off (a stop trigger hides itself) gets
// the exit after the step's events, once.
TEST(Triggers, HandlerThatDeactivatesTheTriggerGetsOneExit) {
    struct HideOnEnter : Behaviour {
        COMPONENT(HideOnEnter)
    public:
        int exits = 0;
        void OnTriggerEnter(Collider& c) override { c.gameObject()->SetActive(false); }
        void OnTriggerExit(Collider&) override { ++exits; }
    };
    Gate g;
    auto* h = g.ball->AddComponent<HideOnEnter>();
    g.Fly(5.f, 30);
    EXPECT_FALSE(g.gate->activeSelf());
    EXPECT_EQ(h->exits, 1);
    EXPECT_EQ(g.ballLog->Count("TriggerEnter:Gate"), 1);
    EXPECT_EQ(g.ballLog->Count("TriggerStay:Gate"), 0);
}

TEST(Triggers, StaticTriggerIgnoresStaticColliders) {
    PhysicsScene s;
    GameObject* gate = s.Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = gate->AddComponent<EventRecorder>();
    s.Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
    s.FixedSteps(5);
    EXPECT_TRUE(log->log.empty());
}

TEST(Collisions, EnterStayExitWithContactsTagAndImpactSpeed) {
    PhysicsScene s;
    GameObject* ground = s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->tag = "Road";
    auto* groundLog = ground->AddComponent<EventRecorder>();
    GameObject* ball = s.Ball("Ball", {0, 2.5f, 0}); // falls 2 m: hits at about 6.3 m/s
    auto* ballLog = ball->AddComponent<EventRecorder>();
    s.FixedSteps(60);
    ASSERT_EQ(ballLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Ball"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay:Ground"), 10);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.gameObject->tag, "Road");
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.f, 1e-3f); // pushes the ball up
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.f, 0.05f);
    EXPECT_NEAR(glm::length(hit.relativeVelocity), std::sqrt(2 * 9.81f * 2.f), 0.5f);
    // The ground hears the opposite normal.
    EXPECT_NEAR(groundLog->collisions[0].GetContact(0).normal.y, -1.f, 1e-3f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    s.FixedSteps(10);
    EXPECT_EQ(ballLog->Count("CollisionExit:Ground"), 1);
}

TEST(Collisions, DeactivatingTheOtherSideSendsOneExit) {
    PhysicsScene s;
    GameObject* ground = s.Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = s.Ball("Ball", {0, 0.5f, 0});
    auto* log = ball->AddComponent<EventRecorder>();
    s.FixedSteps(10);
    ASSERT_EQ(log->Count("CollisionEnter:Ground"), 1);
    ground->SetActive(false);
    EXPECT_EQ(log->Count("CollisionExit:Ground"), 1); // at once
    s.FixedSteps(30);
    EXPECT_EQ(log->Count("CollisionExit:Ground"), 1);
    EXPECT_LT(ball->transform().position().y, 0.f); // nothing holds it now
}

TEST(Collisions, LayerMatrixLetsIgnoredLayersPassThrough) {
    for (bool ignore : {false, true}) {
        PhysicsScene s;
        GameObject* floor = s.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor->layer = 9;
        GameObject* ball = s.Ball("Ball", {0, 2, 0});
        ball->layer = 8;
        Physics::IgnoreLayerCollision(8, 9, ignore);
        s.FixedSteps(60);
        EXPECT_EQ(ball->transform().position().y < -1.f, ignore);
    }
}

// Which overlapping pairs raise events. Collisions need a simulated body on
// one side or bodies on both; a trigger needs a body on either side (its own
// counts) and reports solid colliders only.
TEST(PhysicsEvents, OnlyPairsWithABodyReportAndStaticsNeverMeet) {
    enum Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };
    struct Case {
        Kind a, b;
        const char* event; // heard by A about B; nullptr: nothing on either side
    };
    const Case cases[] = {
        {Static, Static, nullptr},
        {Static, Kinematic, nullptr},
        {StaticTrigger, Static, nullptr},
        {StaticTrigger, KinematicTrigger, nullptr},
        {Static, Dynamic, "CollisionEnter:B"},
        {Kinematic, Kinematic, "CollisionEnter:B"},
        {KinematicTrigger, Static, "TriggerEnter:B"},
        {StaticTrigger, Kinematic, "TriggerEnter:B"},
        {KinematicTrigger, Kinematic, "TriggerEnter:B"},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        auto make = [&](const char* name, Kind k, Vector3 at) {
            GameObject* g = s.Box(name, at, {1, 1, 1}, k == StaticTrigger || k == KinematicTrigger);
            if (k == Kinematic || k == KinematicTrigger) {
                g->AddComponent<Rigidbody>()->isKinematic = true;
            } else if (k == Dynamic) {
                auto* rb = g->AddComponent<Rigidbody>();
                rb->useGravity = false;
            }
            return g->AddComponent<EventRecorder>();
        };
        EventRecorder* a = make("A", c.a, {0, 0, 0});
        EventRecorder* b = make("B", c.b, {0.5f, 0, 0});
        s.FixedSteps(3);
        std::string what = std::to_string(c.a) + " vs " + std::to_string(c.b);
        if (!c.event) {
            EXPECT_TRUE(a->log.empty()) << what << ": " << a->log.front();
            EXPECT_TRUE(b->log.empty()) << what << ": " << b->log.front();
            continue;
        }
        EXPECT_EQ(a->Count(c.event), 1) << what;
        EXPECT_GT(a->log.size(), 1u) << what << ": stays follow";
    }
}

// A trigger riding on a kinematic body finds a static wall it drives into
// and leaves it, however long both stood still before, and whether the body
// was put to sleep meanwhile (moving it wakes it).
TEST(Triggers, TriggerOnAKinematicBodyEntersAndLeavesAStaticWall) {
    for (bool asleep : {false, true}) {
        PhysicsScene s;
        s.Box("Wall", {0, 0, 0}, {1, 2, 1});
        GameObject* car = GameObject::Create("Car");
        car->transform().SetLocalPosition({-5, 0, 0});
        auto* body = car->AddComponent<Rigidbody>();
        body->isKinematic = true;
        GameObject* volume = GameObject::Create("Volume", car);
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        auto* log = volume->AddComponent<EventRecorder>();
        s.FixedSteps(20); // everything at rest
        if (asleep) {
            body->Sleep();
            s.FixedSteps(5);
            EXPECT_TRUE(body->IsSleeping());
        }
        for (int i = 0; i < 100; ++i) {
            car->transform().SetLocalPosition(car->transform().localPosition() +
                                              Vector3(0.1f, 0, 0));
            s.FixedSteps(1);
        }
        EXPECT_FALSE(body->IsSleeping()) << asleep;
        EXPECT_EQ(log->Count("TriggerEnter:Wall"), 1) << asleep;
        EXPECT_EQ(log->Count("TriggerExit:Wall"), 1) << asleep;
        // 2 m of overlap at 0.1 per step
        EXPECT_NEAR(log->Count("TriggerStay:Wall"), 20, 2) << asleep;
    }
}

// A kinematic body put to sleep is met as an awake one is: a ball resting on
// it stays awake and is carried the same way when it moves again, and a
// kinematic neighbour it touches keeps hearing about it, with or without
// the ball there.
TEST(Collisions, ASleepingKinematicBodyIsMetAsAnAwakeOne) {
    struct Outcome {
        bool ballSlept = false;
        Vector3 ball{0, 0, 0};
        int stays = 0;
    };
    auto run = [](bool asleep, bool withBall) {
        PhysicsScene s;
        GameObject* deck = s.Box("Deck", {0, 0, 0}, {4, 1, 4});
        auto* body = deck->AddComponent<Rigidbody>();
        body->isKinematic = true;
        GameObject* other = s.Box("Other", {2.5f, 0, 0}, {1.2f, 1, 1});
        other->AddComponent<Rigidbody>()->isKinematic = true;
        auto* log = other->AddComponent<EventRecorder>();
        GameObject* ball = withBall ? s.Ball("Ball", {0, 1.f, 0}) : nullptr;
        s.FixedSteps(30);
        if (asleep) body->Sleep();
        Outcome o;
        for (int i = 0; i < 240; ++i) {
            s.FixedSteps(1);
            if (ball) o.ballSlept = o.ballSlept || ball->GetComponent<Rigidbody>()->IsSleeping();
        }
        for (int i = 0; i < 30; ++i) {
            deck->transform().SetLocalPosition(deck->transform().localPosition() +
                                               Vector3(0, 0.02f, 0));
            s.FixedSteps(1);
        }
        o.stays = log->Count("CollisionStay:Deck");
        if (ball) o.ball = ball->transform().position();
        return o;
    };
    for (bool withBall : {true, false}) {
        const Outcome awake = run(false, withBall), slept = run(true, withBall);
        SCOPED_TRACE(withBall ? "with the ball" : "without the ball");
        EXPECT_FALSE(awake.ballSlept);
        EXPECT_FALSE(slept.ballSlept);
        EXPECT_GT(awake.stays, 250);
        EXPECT_EQ(slept.stays, awake.stays);
        if (withBall) {
            EXPECT_GT(awake.ball.y, 1.1f); // carried up with the deck
        }
        EXPECT_EQ(slept.ball, awake.ball);
    }
}
