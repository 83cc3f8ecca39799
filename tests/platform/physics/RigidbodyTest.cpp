#include "PhysicsFixture.h"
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
        s.FixedSteps(1);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 4, 0});
        s.FixedSteps(c.steps);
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
    s.FixedSteps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f); // resting on the ground
    ball->transform().SetPosition({10, 6, 0});                // code moves it
    s.FixedSteps(1);
    EXPECT_NEAR(ball->transform().position().x, 10.f, 1e-3f);
    EXPECT_GT(ball->transform().position().y, 5.9f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    PhysicsScene s;
    GameObject* ball = s.Ball("Ball", {0, 3, 0});
    auto rb = ball->GetComponent<Rigidbody>();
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
            EXPECT_NEAR(minStep, 0.1f, 0.01f);
            EXPECT_NEAR(maxStep, 0.1f, 0.01f);
        }
        // The simulation is unchanged by it: still 6 m/s, one step behind at most.
        EXPECT_NEAR(rb->velocity().x, 6.f, 1e-4f);
    }
}
