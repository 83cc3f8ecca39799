#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include <algorithm>
#include <gtest/gtest.h>

// velocity *= 1 / (1 + dt * drag) once per fixed step; nothing else slows the
// body (no gravity, no contact).
TEST(Rigidbody, DragKeepsTheGameFormulaPerFixedStep) {
    struct Case {
        float drag;
        int steps;
    };
    for (Case c : {Case{0.f, 10}, {0.01f, 50}, {1.f, 25}, {10.f, 5}, {10.f, 25}}) {
        PhysicsScene s;
        GameObject* ball = s.Ball("Ball", {0, 10, 0});
        auto rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->angularDrag = c.drag;
        // The ball is still at rest here, so this step takes nothing off the speeds set next and
        // the decay covers exactly c.steps steps.
        s.FixedSteps(1);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 4, 0});
        s.FixedSteps(c.steps);
        // With drag 10 and a step of 0.02 s the factor is 1 / 1.2; five steps keep about 0.402, so
        // 10 becomes 4.02 and the spin of 4 becomes 1.61.
        float keep = std::pow(1.f / (1.f + Time::fixedDeltaTime * c.drag), float(c.steps));
        EXPECT_NEAR(rb->velocity().x, 10.f * keep, 1e-3f) << c.drag << " x" << c.steps;
        EXPECT_NEAR(rb->angularVelocity().y, 4.f * keep, 1e-3f) << c.drag << " x" << c.steps;
    }
}

TEST(Rigidbody, KinematicBodyKeepsItsPoseWhileForcesAct) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {1, 5, 2}, 0.5f, 100.f);
    auto rb = ball->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    for (int i = 0; i < 60; ++i) {
        rb->AddForce({5000, 5000, 0});
        rb->AddTorque({0, 500, 0});
        s.FixedSteps(1);
    }
    EXPECT_EQ(ball->transform().position(), Vector3(1, 5, 2));
    EXPECT_EQ(rb->velocity(), Vector3(0));
    // Released, it falls under gravity from rest.
    rb->isKinematic = false;
    // Half a second of fall gives about 4.9 m/s and 1.2 m, from 5 to below 4. An unchanged x shows
    // that none of the sideways force from the 60 kinematic steps was stored up and released.
    s.FixedSteps(25);
    EXPECT_NEAR(ball->transform().position().x, 1.f, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 4.f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.3f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsScene s;
    GameObject* pusher = s.Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* ball = s.Ball("Ball", {2, 0.5f, 0});
    ball->GetComponent<Rigidbody>()->useGravity = false;
    for (int i = 0; i < 50; ++i) {
        pusher->transform().SetLocalPosition(pusher->transform().localPosition() +
                                             Vector3(0.05f, 0, 0));
        s.FixedSteps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.5f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 3.f);
}

TEST(Rigidbody, DynamicBodyWritesItsTransformAndCanBeTeleported) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    GameObject* ball = s.Ball("Ball", {0, 3, 0});
    // Two seconds are ample: the drop of 2.5 m takes about 0.7 s, and the centre rests one radius
    // above the ground.
    s.FixedSteps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f); // resting on the ground
    ball->transform().SetPosition({10, 6, 0});                // code moves it
    // The step must start from the new position and not write the old one back. Falling from rest
    // costs only millimetres in one step, hence the bound of 5.9.
    s.FixedSteps(1);
    EXPECT_NEAR(ball->transform().position().x, 10.f, 1e-3f);
    EXPECT_GT(ball->transform().position().y, 5.9f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {0, 3, 0});
    auto rb = ball->GetComponent<Rigidbody>();
    // Gravity stays on, so the frozen Y axis alone holds the ball at 3. X is left free and covers
    // 2 m in the one second below.
    rb->constraints = FreezePositionY | FreezeRotation;
    s.FixedSteps(1);
    rb->SetVelocity({2, 0, 0});
    rb->AddTorque({0, 100, 0}, Rigidbody::ForceMode::Impulse);
    s.FixedSteps(50);
    EXPECT_NEAR(ball->transform().position().y, 3.f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 2.f, 0.05f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-5f);
}

// Frames of 1/60 s over 50 Hz steps: without interpolation one frame in six
// shows no motion and the others a whole step; with it every frame moves v/60.
TEST(Rigidbody, InterpolationSmoothsMotionBetweenSteps) {
    for (auto mode : {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        PhysicsScene s;
        GameObject* ball = s.Ball("Ball", {0, 5, 0});
        auto rb = ball->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->interpolation = mode;
        rb->SetVelocity({6, 0, 0});
        // Leaves the first frames out of the measurement. The 30 frames after it last 0.5 s, or 25
        // steps, so without interpolation about five of them show no motion.
        s.Step(10);
        float minStep = 1e9f, maxStep = 0.f;
        float x = ball->transform().position().x;
        for (int i = 0; i < 30; ++i) {
            s.Step();
            float nx = ball->transform().position().x;
            minStep = std::min(minStep, nx - x);
            maxStep = std::max(maxStep, nx - x);
            x = nx;
        }
        if (mode == RigidbodyInterpolation::None) {
            EXPECT_NEAR(minStep, 0.f, 1e-5f);
            EXPECT_NEAR(maxStep, 6.f * 0.02f, 1e-3f);
        } else {
            // 6 m/s over 1/60 s is 0.1 per frame, against 0.12 for a whole step.
            EXPECT_NEAR(minStep, 0.1f, 0.01f);
            EXPECT_NEAR(maxStep, 0.1f, 0.01f);
        }
        // The simulation is unchanged by it: still 6 m/s, one step behind at most.
        EXPECT_NEAR(rb->velocity().x, 6.f, 1e-4f);
    }
}

namespace {
// Sets its body on a spot and holds it there when it enters a trigger, as a
// stop does with the bus.
struct HoldOnEntry : Behaviour {
    COMPONENT(HoldOnEntry)
public:
    Vector3 spot{0, 0, 0};
    Quaternion turn = Quat::identity;
    void OnTriggerEnter(Collider&) override {
        GetComponent<Rigidbody>()->isKinematic = true;
        transform().SetPosition(spot);
        transform().SetRotation(turn);
    }
};
} // namespace

// An interpolated body that code moves keeps the new pose: between frames
// (with or without a step in the next frame) and from a trigger's handler.
TEST(Rigidbody, CodeMovesAnInterpolatedBodyForGood) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {0, 5, 0});
    auto rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({6, 0, 0});
    s.Step(10);
    for (int frame = 0; frame < 6; ++frame) { // one of six frames has no step
        Vector3 to = ball->transform().position() + Vector3(0, 0, 3);
        ball->transform().SetPosition(to);
        s.Step();
        EXPECT_NEAR(ball->transform().position().z, to.z, 1e-3f) << frame;
        EXPECT_LT(Vec3::Distance(ball->transform().position(), to), 0.2f) << frame;
    }

    s.Box("Stop", {4, 5, 30}, {2, 2, 2}, true);
    auto* hold = ball->AddComponent<HoldOnEntry>();
    hold->spot = {4.5f, 5, 31};
    hold->turn = Quat::Euler(0, 90, 0);
    ball->transform().SetPosition({0, 5, 30});
    s.Step(60);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_NEAR(Vec3::Distance(ball->transform().position(), hold->spot), 0.f, 1e-4f);
    EXPECT_GT(std::fabs(glm::dot(ball->transform().rotation(), hold->turn)), 1.f - 1e-6f);
}

// Put to sleep as it is made, a body rests where it was placed until
// something touches it; a body that falls far below the lowest fixed
// collider is taken out of the world and removed, with a log line.
TEST(Rigidbody, ASleeperRestsUntilTouchedAndAFallenBodyIsRemoved) {
    PhysicsScene s;
    s.Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    GameObject* sleeper = s.Ball("Sleeper", {0, 3, 0});
    sleeper->GetComponent<Rigidbody>()->Sleep();
    GameObject* faller = s.Ball("Faller", {100, 3, 0}); // off the ground's edge
    Ref<GameObject> fallerRef(faller);
    Log::StartCapture();
    s.RunFor(1.f);
    EXPECT_NEAR(sleeper->transform().position().y, 3.f, 1e-4f);
    EXPECT_TRUE(sleeper->GetComponent<Rigidbody>()->IsSleeping());

    s.Ball("Dropped", {0.2f, 5, 0});
    s.RunFor(4.f);
    EXPECT_LT(sleeper->transform().position().y, 1.f); // knocked off its perch, on the ground
    EXPECT_GT(sleeper->transform().position().y, 0.f);

    s.RunFor(2.f); // the faller is more than 100 m under the ground's bottom by now
    EXPECT_FALSE(fallerRef);
    const auto& lines = Log::Captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Faller fell below the world") != std::string::npos;
                            }),
              1);
}
