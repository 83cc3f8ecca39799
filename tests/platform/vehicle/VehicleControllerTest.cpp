/*
 * Drives a simulated bus by writing throttle, brake, steering and handbrake on its controller,
 * then checks the motion, gears, lights and sound that result. Inputs keep their value until they
 * are changed, so a test sets them once and runs the simulation; only holding a steady speed needs
 * a call before each step. Speeds are in km/h and positions in metres, with +X to the right and +Z
 * ahead. The speed field is a magnitude, while forwardSpeed is negative when rolling backwards.
 */
#include "BusFixture.h"
#include "platform/physics/PhysicsFixture.h"
#include <gtest/gtest.h>
#include <vector>

TEST(VehicleController, BusesOfEverySizeReachFiftyInAPlausibleTimeAndRunStraight) {
    struct Case {
        float length, mass;
    };
    for (Case c : {Case{10.f, 10000.f}, {12.f, 12000.f}, {14.f, 15000.f}}) {
        BusSetup setup;
        setup.length = c.length;
        setup.mass = c.mass;
        BusOnGround s(setup);
        std::vector<int> gears;
        // Attached before the throttle opens, so the very first shift is recorded too.
        s.vc->onGearChanged.AddListener([&](int g) { gears.push_back(g); });
        Vector3 start = s.pos();
        float yaw0 = s.yaw();
        s.vc->throttleInput = 1.f;
        // Returns the seconds it took. A bus that never gets to 50 stops at the 40 s limit and
        // fails the upper bound below.
        float t = s.RunUntil([&] { return s.vc->speed >= 50.f; }, 40.f);
        // A loaded city bus: about 10 to 20 s to 50 km/h.
        EXPECT_GT(t, 7.f) << c.length;
        EXPECT_LT(t, 22.f) << c.length;
        EXPECT_NEAR(s.pos().x, start.x, 0.3f) << c.length; // straight
        EXPECT_NEAR(s.yaw(), yaw0, 1.f) << c.length;
        EXPECT_NEAR(s.bus->transform().up().y, 1.f, 0.01f) << c.length; // upright
        EXPECT_GT(s.pos().z - start.z, 50.f) << c.length;
        // Up through the gears, one at a time.
        ASSERT_GE(gears.size(), 2u) << c.length;
        // The bus starts in first gear, so the events must read 2, 3, 4 and so on; a skipped gear
        // or a shift back down breaks the match.
        for (size_t i = 0; i < gears.size(); ++i) EXPECT_EQ(gears[i], int(i) + 2) << c.length;
        EXPECT_EQ(s.vc->currentGear, gears.back());
    }
}

TEST(VehicleController, FullLockAtLowSpeedTurnsAPlausibleCircleToTheRight) {
    BusOnGround s;
    s.vc->steerInput = 1.f;
    float yaw0 = s.yaw();
    std::vector<Vector3> path;
    // 40 s of 1/60 s steps. The first 5 s are left out of the path, because the curve is still
    // tightening then and would spoil the fit.
    for (int i = 0; i < 60 * 40; ++i) {
        s.Cruise(10.f);
        s.Step();
        if (i > 60 * 5) path.push_back(s.pos()); // once the wheels are at full lock
    }
    // Least-squares circle through the path: x^2 + z^2 + D x + E z + F = 0.
    double m[3][4] = {};
    for (Vector3 p : path) {
        // Each point gives one equation, D x + E z + F = -(x^2 + z^2). The sums below form the
        // normal equations, with the right-hand side in the fourth column. Doubles keep precision
        // over some two thousand squared terms.
        double row[3] = {p.x, p.z, 1.0}, rhs = -(double(p.x) * p.x + double(p.z) * p.z);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i][j] += row[i] * row[j];
            m[i][3] += row[i] * rhs;
        }
    }
    for (int i = 0; i < 3; ++i) // Gauss-Jordan, the system is well conditioned
        for (int k = 0; k < 3; ++k)
            if (k != i) {
                // Column i is cleared from the other two rows, but the pivot row isn't scaled to
                // 1, so the solution still has to be divided by the diagonal.
                double f = m[k][i] / m[i][i];
                for (int j = 0; j < 4; ++j) m[k][j] -= f * m[i][j];
            }
    double D = m[0][3] / m[0][0], E = m[1][3] / m[1][1], F = m[2][3] / m[2][2];
    // Completing the square gives the centre (-D/2, -E/2) and the radius. For a circle of radius
    // 10 round (10, 0), D = -20 and E = F = 0, so r = sqrt(400 / 4) = 10.
    Vector2 c(float(-D / 2), float(-E / 2));
    float r = float(std::sqrt(D * D / 4 + E * E / 4 - F));
    float rMin = 1e9f, rMax = 0.f;
    for (Vector3 p : path) {
        float d = glm::length(Vector2(p.x, p.z) - c);
        rMin = std::min(rMin, d);
        rMax = std::max(rMax, d);
    }
    // A 12 m bus at full lock: a circle of roughly 8 to 14 m radius.
    EXPECT_GT(r, 7.f);
    EXPECT_LT(r, 14.f);
    // The fit alone would also give a radius for a spiral; the spread of the distances from the
    // centre rules that out.
    EXPECT_LT(rMax - rMin, 1.f); // a steady circle
    EXPECT_GT(c.x, 0.f);         // round a centre on the right of the start
    (void)yaw0;
}

TEST(VehicleController, SteeringTurnsRightForPositiveInputAndLockNarrowsWithSpeed) {
    BusOnGround s;
    s.vc->steerInput = 0.5f;
    // 1.5 s at about 15 km/h, with Cruise called again before each step to hold the speed.
    for (int i = 0; i < 90; ++i) {
        s.Cruise(15.f);
        s.Step();
    }
    EXPECT_GT(s.pos().x, 0.1f); // +X is right
    EXPECT_GT(s.yaw(), 2.f);
    struct Case {
        float speed, lock;
    };
    // The lock falls evenly from 38 degrees at rest to 9 at 80 km/h and stays there: at 40,
    // halfway, it is 38 - 29 / 2 = 23.5.
    for (Case c : {Case{0, 38}, {40, 23.5f}, {80, 9}, {120, 9}}) {
        // SteerLock works from the speed field, so writing it is enough and no step is run that
        // would replace it.
        s.vc->speed = c.speed;
        EXPECT_NEAR(s.vc->SteerLock(), c.lock, 1e-3f) << c.speed;
    }
}

// The game's handbrake: drag and angular drag 10 on the body.
TEST(VehicleController, HandbrakeWithDragTenStopsTheBusQuickly) {
    BusOnGround s;
    s.vc->throttleInput = 1.f;
    s.RunUntil([&] { return s.vc->speed >= 50.f; }, 40.f);
    s.vc->throttleInput = 0.f;
    s.vc->handbrakeInput = true;
    // The test sets the drag on the body itself, next to the handbrake input; the time limit below
    // is for both together.
    s.rb().drag = 10.f;
    s.rb().angularDrag = 10.f;
    float t = s.RunUntil([&] { return s.vc->speed < 1.f; }, 10.f);
    EXPECT_LT(t, 1.f);
    // Two more seconds show that the bus stays stopped and upright and does not creep or tip.
    s.RunFor(2.f);
    EXPECT_LT(s.vc->speed, 0.5f);
    EXPECT_NEAR(s.bus->transform().up().y, 1.f, 0.01f);
}

TEST(VehicleController, NoDriveWhileTheEngineIsOff) {
    BusOnGround s;
    s.vc->KillEngine();
    // The throttle stays open to the end, so starting the engine is the only thing that changes
    // between standing still and driving.
    s.vc->throttleInput = 1.f;
    s.RunFor(3.f);
    EXPECT_LT(s.vc->speed, 0.5f);
    s.vc->StartEngine();
    s.RunFor(3.f);
    EXPECT_GT(s.vc->speed, 10.f);
}

TEST(VehicleController, BrakingAtAStandstillEngagesReverse) {
    BusOnGround s;
    std::vector<int> gears;
    s.vc->onGearChanged.AddListener([&](int g) { gears.push_back(g); });
    s.vc->brakeInput = 1.f;
    s.RunFor(8.f);
    EXPECT_EQ(s.vc->currentGear, -1);
    ASSERT_FALSE(gears.empty());
    // The first shift must go straight into reverse, without passing through another gear.
    EXPECT_EQ(gears.front(), -1);
    EXPECT_LT(s.vc->forwardSpeed, -5.f);
    // Reverse has its own top speed; the extra 1 km/h allows for a small overshoot.
    EXPECT_LE(s.vc->speed, s.vc->maxReverseSpeed + 1.f);
    EXPECT_LT(s.pos().z, -3.f);
    // Throttle brakes the backwards roll, then drives forwards again.
    s.vc->brakeInput = 0.f;
    s.vc->throttleInput = 1.f;
    s.RunFor(6.f);
    // More than one upshift may have happened by now, so any forward gear will do.
    EXPECT_GT(s.vc->currentGear, 0);
    EXPECT_GT(s.vc->forwardSpeed, 5.f);
}

// Code-driven traffic asks for reverse with a negative throttle.
TEST(VehicleController, NegativeThrottleBrakesThenReverses) {
    BusOnGround s;
    s.vc->throttleInput = 1.f;
    s.RunFor(4.f);
    float z = s.pos().z;
    s.vc->throttleInput = -1.f;
    // Waits for the moment the bus starts rolling backwards, so the time covers the whole braking
    // phase.
    float t = s.RunUntil([&] { return s.vc->forwardSpeed < 0.f; }, 10.f);
    EXPECT_LT(t, 6.f);
    s.RunFor(4.f);
    EXPECT_EQ(s.vc->currentGear, -1);
    EXPECT_LT(s.vc->forwardSpeed, -5.f);
    // Limits the distance: after braking and 4 s in reverse, the bus must be less than 40 m past
    // the point where the throttle was reversed.
    EXPECT_LT(s.pos().z, z + 40.f);
}

TEST(VehicleController, KinematicBusKeepsItsPoseWhileDriven) {
    BusOnGround s;
    s.vc->throttleInput = 1.f;
    s.RunFor(2.f);
    s.rb().isKinematic = true;
    // The body still carries the speed of the 2 s drive, so it is cleared before the pose to hold
    // is recorded.
    s.vc->ResetSpeed();
    s.Step();
    Vector3 held = s.pos();
    Quaternion heldRot = s.bus->transform().rotation();
    s.vc->steerInput = 1.f;
    // A kinematic body ignores forces, so neither this push nor the open throttle may move it. The
    // pose is compared exactly, not within a tolerance.
    s.rb().AddForce({0, 0, 1e6f});
    s.RunFor(3.f);
    EXPECT_EQ(s.pos(), held);
    EXPECT_EQ(s.bus->transform().rotation(), heldRot);
    EXPECT_LT(s.vc->speed, 0.01f);
    // Code may move a held bus (snapping it to a stop); it stays there.
    s.bus->transform().SetPosition(held + Vector3(5, 0, 0));
    s.RunFor(0.5f);
    EXPECT_NEAR(s.pos().x, held.x + 5.f, 1e-4f);
    // Released, it drives on.
    s.rb().isKinematic = false;
    s.vc->steerInput = 0.f;
    // The throttle has been open all along, so clearing the kinematic flag is enough to set the
    // bus moving.
    s.RunFor(3.f);
    EXPECT_GT(s.vc->speed, 5.f);
}

TEST(VehicleController, ResetSpeedStopsTheBusDead) {
    BusOnGround s;
    s.vc->throttleInput = 1.f;
    s.RunFor(6.f);
    ASSERT_GT(s.vc->speed, 20.f);
    // Closed first, or the step at the end would speed the bus up again.
    s.vc->throttleInput = 0.f;
    s.vc->ResetSpeed();
    // Checked before any step, so ResetSpeed has to clear the controller's speed and the body's
    // velocity itself.
    EXPECT_EQ(s.vc->speed, 0.f);
    EXPECT_EQ(s.rb().velocity(), Vector3(0));
    s.Step();
    EXPECT_LT(s.vc->speed, 0.5f);
}

TEST(VehicleController, ActivePlayerVehicleIsTheEnabledPlayerBus) {
    BusOnGround s;
    EXPECT_FALSE(VehicleController::activePlayerVehicle); // the fixture's bus is code-driven
    GameObject* other = GameObject::Create("PlayerBus");
    // Set 20 m aside so the two buses don't overlap.
    other->transform().SetLocalPosition({20, 0, 0});
    VehicleController* p = BusSetup{}.Apply(*other);
    EXPECT_EQ(VehicleController::activePlayerVehicle.get(), p);
    // Deactivating and activating must update the static reference at once; no step runs before
    // the checks.
    other->SetActive(false);
    EXPECT_FALSE(VehicleController::activePlayerVehicle);
    other->SetActive(true);
    EXPECT_EQ(VehicleController::activePlayerVehicle.get(), p);
    GameObject::Destroy(other);
    // Destruction is carried out by the step, not by the call, so the reference is checked only
    // after it.
    s.Step();
    EXPECT_FALSE(VehicleController::activePlayerVehicle);
}

TEST(VehicleController, EngineSoundPitchFollowsTheRevs) {
    BusOnGround s;
    auto* snd = s.bus->AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(44100, 0.f);
    snd->clip = clip;
    s.vc->engineSound = Ref<AudioSource>(snd);
    // The engine was already running when the sound was assigned. Stopping and starting it gives a
    // start at which the clip can begin to play.
    s.vc->KillEngine();
    s.vc->StartEngine();
    EXPECT_TRUE(snd->isPlaying());
    s.Step();
    // Read after one step without throttle, so this is the pitch at idling revs, close to the
    // minimum.
    float idle = snd->pitch;
    EXPECT_NEAR(idle, s.vc->minEnginePitch, 0.05f);
    s.vc->throttleInput = 1.f;
    s.RunFor(1.5f);
    EXPECT_GT(snd->pitch, idle + 0.2f);
    s.vc->KillEngine();
    // No step in between: the sound must stop in the call itself.
    EXPECT_FALSE(snd->isPlaying());
}

TEST(VehicleController, IndicatorsAndLightsDriveTheirObjects) {
    BusOnGround s;
    auto make = [&](const char* n) { return Ref<GameObject>(GameObject::Create(n, s.bus)); };
    s.vc->leftIndicatorLights = make("Left");
    s.vc->rightIndicatorLights = make("Right");
    s.vc->lowBeamLights = make("Low");
    s.vc->brakeLights = make("Brake");
    struct Case {
        IndicatorState state;
        bool left, right;
    };
    for (Case c : {Case{IndicatorState::Off, false, false},
                   {IndicatorState::Right, false, true},
                   {IndicatorState::Left, true, false},
                   {IndicatorState::All, true, true}}) {
        s.vc->indicatorState = c.state;
        bool sawLeft = false, sawRight = false, sawLeftOff = false;
        for (int i = 0; i < 60; ++i) { // a second: both halves of the blink
            s.Step();
            // The flags collect what was seen at any time in the second. A blinking lamp is dark
            // for part of it, so a single reading could miss it.
            sawLeft |= s.vc->leftIndicatorLights->activeSelf();
            sawRight |= s.vc->rightIndicatorLights->activeSelf();
            sawLeftOff |= !s.vc->leftIndicatorLights->activeSelf();
        }
        EXPECT_EQ(sawLeft, c.left) << int(c.state);
        EXPECT_EQ(sawRight, c.right) << int(c.state);
        // Left must be dark at some moment in every state, including those that flash it; a lamp
        // that stays lit fails here.
        EXPECT_TRUE(sawLeftOff) << int(c.state); // it blinks
    }
    s.vc->lowBeamHeadLightsOn = true;
    s.vc->brakeInput = 1.f;
    s.Step();
    EXPECT_TRUE(s.vc->lowBeamLights->activeSelf());
    EXPECT_TRUE(s.vc->brakeLights->activeSelf());
}

// A bus copied from a template drives its own body, not the template's.
TEST(VehicleController, InstantiatedBusDrivesItsOwnBody) {
    BusOnGround s;
    GameObject* copy = GameObject::Instantiate(s.bus, {30, 0, 0}, Quat::identity);
    auto* vc2 = copy->GetComponent<VehicleController>().get();
    ASSERT_NE(vc2, s.vc);
    // The copy's references must point into the copy. A body or wheel still belonging to the
    // template would make one bus move the other.
    EXPECT_EQ(vc2->rigidbody()->gameObject(), copy);
    // The wheel models sit two levels below the bus, hence two parents up.
    EXPECT_EQ(vc2->wheels[0].model->transform().parent()->parent()->gameObject(), copy);
    vc2->StartEngine();
    vc2->throttleInput = 1.f;
    s.RunFor(4.f);
    EXPECT_GT(vc2->speed, 10.f);
    // The same run steps both buses, but only the copy has throttle, so the original must stay
    // where it is.
    EXPECT_LT(s.vc->speed, 0.5f);
    EXPECT_GT(copy->transform().position().z, 5.f);
    EXPECT_NEAR(s.pos().z, 0.f, 0.2f);
}

// Wheels ride on a ground slab kilometres wide wherever the bus is on it,
// and the body never scrapes it.
TEST(VehicleController, WheelsHoldTheBusUpAnywhereOnALargeSlab) {
    BusOnGround s;
    auto* scrape = s.bus->AddComponent<EventRecorder>();
    // The spots reach more than 2 km from the origin, where a ground check that only works near
    // the middle of the slab would fail.
    for (Vector2 at : {Vector2{0, 0}, Vector2{150, 40}, Vector2{-300, 700}, Vector2{1500, -1800}}) {
        s.bus->transform().SetPositionAndRotation({at.x, 0, at.y}, Quat::identity);
        // The low top speed and full lock keep the bus circling near the chosen spot for the 4 s.
        s.vc->maxSpeed = 20.f;
        s.vc->throttleInput = 0.5f;
        s.vc->steerInput = 1.f;
        s.RunFor(4.f);
        EXPECT_NEAR(s.pos().y, 0.f, 0.05f) << at.x << "," << at.y;
        EXPECT_GT(s.vc->speed, 10.f) << at.x << "," << at.y;
        // Takes the speed away before the next move, so each spot starts with the bus at rest.
        s.vc->ResetSpeed();
    }
    // Counted over all four spots. The wheels carry the bus without raising this event, so even
    // one would mean that the body touched something.
    EXPECT_EQ(scrape->Count("CollisionEnter"), 0);
}
