/*
 * Plays a level through the player's own controls: it presses buttons with PointerActions and
 * writes the steering, throttle and brake axes in Input. Start runs a coroutine that starts the
 * engine and fastens the belt, then sets phase_ to Driving. From then on Update chooses each frame
 * between the results screen, a hold at a stop and Drive. Drive follows the route by arc length,
 * measured on the ground plane.
 */
#include "player/DemoDriver.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelResults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerActions.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/VehicleController.h"
#include "player/CutSceneManager.h"
#include "player/DemoCruise.h"
#include <cmath>

namespace {
// Height is left out, so slopes don't change distances along a route.
float GroundLen(Vector3 a, Vector3 b) {
    return glm::length(Vector2(b.x - a.x, b.z - a.z));
}

void SetInputs(float steer, float throttle, float brake) {
    Input::SetAxis("Steer", steer);
    Input::SetAxis("Throttle", throttle);
    Input::SetAxis("Brake", brake);
}

// Arc length of the point of the polyline closest to p.
float Along(const std::vector<Vector3>& line, Vector3 p) {
    float best = 1e30f, at = 0.f, run = 0.f;
    for (size_t i = 1; i < line.size(); ++i) {
        Vector3 a = line[i - 1], b = line[i];
        float len = GroundLen(a, b);
        Vector2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
        // The share of the segment at which p projects onto it, held to its ends; a segment of no
        // length gives 0. From (0, 0) to (10, 0), p = (4, 3) gives 0.4, so d is 3.
        float t = len > 0 ? Mathf::Clamp01(glm::dot(ap, ab) / (len * len)) : 0.f;
        float d = GroundLen(p, a + (b - a) * t);
        // On a tie the earlier segment wins, as where a route crosses itself.
        if (d < best) {
            best = d;
            at = run + t * len;
        }
        run += len;
    }
    return at;
}

// Uses up s segment by segment: with lengths 10 and 20, s = 15 leaves 5, a quarter of the second.
// Past the end it gives the last point, for an empty line the origin.
Vector3 PointAt(const std::vector<Vector3>& line, float s) {
    for (size_t i = 1; i < line.size(); ++i) {
        float len = GroundLen(line[i - 1], line[i]);
        if (s <= len && len > 0) return line[i - 1] + (line[i] - line[i - 1]) * (s / len);
        s -= len;
    }
    return line.empty() ? Vector3(0) : line.back();
}

float HeadingAt(const std::vector<Vector3>& line, float s) {
    // Measured over a 2 m chord; 0 degrees is +z and 90 is +x.
    Vector3 a = PointAt(line, s), b = PointAt(line, s + 2.f);
    return std::atan2(b.x - a.x, b.z - a.z) * Mathf::Rad2Deg;
}
} // namespace

float DemoDriver::PursuitSteer(Vector3 position, Vector3 forward, Vector3 target, float wheelbase,
                               float maxSteerDegrees) {
    Vector3 to = target - position;
    to.y = 0;
    forward.y = 0;
    float ld = glm::length(to);
    // With the target this close, or forward pointing straight up or down, the angle means
    // nothing, so the wheel stays straight.
    if (ld < 0.1f || glm::length(forward) < 1e-3f) return 0.f;
    float alpha = Vec3::SignedAngle(forward, to, Vec3::up) * Mathf::Deg2Rad;
    // The wheel angle whose circle passes through the target. For a wheelbase of 6.5 and a target
    // 10 m away at 30 degrees: atan(2 * 6.5 * 0.5 / 10) = 33 degrees, or 0.83 of a 40 degree lock.
    float delta = std::atan2(2.f * wheelbase * std::sin(alpha), ld) * Mathf::Rad2Deg;
    return Mathf::Clamp(delta / std::max(1.f, maxSteerDegrees), -1.f, 1.f);
}

Vector3 DemoDriver::LookAhead(const std::vector<Vector3>& line, Vector3 p, float distance) {
    return PointAt(line, Along(line, p) + distance);
}

float DemoDriver::AlongRoute(const std::vector<Vector3>& line, Vector3 p) {
    return Along(line, p);
}

float DemoDriver::TurnAhead(const std::vector<Vector3>& line, Vector3 p, float span) {
    float s = Along(line, p);
    float turn = 0.f;
    // Compares each sample with the heading here and keeps the largest difference; bends that
    // cancel out are not summed.
    for (float d = 0.f; d < span; d += 4.f)
        turn = std::max(turn,
                        std::fabs(Mathf::DeltaAngle(HeadingAt(line, s), HeadingAt(line, s + d))));
    return turn;
}

void DemoDriver::Start() {
    StartCoroutine(StartLevel());
}

void DemoDriver::OnDisable() {
    // Leaves no throttle or steering behind when the driver is switched off on the move.
    SetInputs(0, 0, 0);
}

// What a player does first: hold the engine button, then fasten the belt.
Routine DemoDriver::StartLevel() {
    co_await WaitForSeconds{0.5f};
    auto gs = GameplayScript::instance;
    if (!gs || !gs->Dashboard().StartEnginebtn) {
        status_ = "no gameplay controller";
        co_return;
    }
    fuelDetour_.FindStops(*gs);
    // A cut scene at the level's start is watched to its end.
    co_await WaitWhile{[] { return bool(CutSceneManager::active); }};
    GameObject* button = gs->Dashboard().StartEnginebtn.get();
    PointerActions::Press(button);
    playing_ = gs; // awaited through `this`: a condition that small waits without allocating
    // Also ends if the level goes away while the button is held.
    co_await WaitUntil{[this] { return !playing_ || playing_->Lifecycle().TimerStart; }};
    PointerActions::Release(button);
    co_await WaitForSeconds{0.3f};
    if (gs && gs->Dashboard().WearSeatBeltBtn)
        PointerActions::Tap(gs->Dashboard().WearSeatBeltBtn->gameObject());
    phase_ = Phase::Driving;
    status_ = "driving";
}

void DemoDriver::Update() {
    auto gs = GameplayScript::instance;
    if (!gs || phase_ == Phase::Done) return;
    // Checked before the phases, so the results screen is handled even if the start-up coroutine
    // hasn't finished.
    if (gs->Results().GameCompleteCanvas && gs->Results().GameCompleteCanvas->activeInHierarchy()) {
        SetInputs(0, 0, 1);
        FinishResults();
        return;
    }
    if (phase_ == Phase::Starting || phase_ == Phase::Done) return;
    auto body = gs->PlayerBody();
    // A kinematic body isn't moved by forces, so the pedals are let go until the game frees it.
    if (body && body->isKinematic) {
        phase_ = Phase::Held;
        status_ = "at a stop";
        SetInputs(0, 0, 0);
        return;
    }
    // Out of a hold (boarding at a stop): the status says so again, so a
    // driver stuck later is not reported as waiting at a stop.
    if (phase_ == Phase::Held) status_ = "driving";
    phase_ = Phase::Driving;
    Drive();
}

void DemoDriver::Drive() {
    auto gs = GameplayScript::instance;
    auto v = gs->PlayerVehicle();
    if (!v || !gs->MapRoutes) return;
    const std::vector<Vector3>* toFuel = fuelDetour_.Route(*gs, v->transform().position());
    const std::vector<Vector3>& route = toFuel ? *toFuel : gs->MapRoutes->route();
    // Fewer than two points give no direction to follow, so the bus brakes.
    if (route.size() < 2) {
        SetInputs(0, 0, 1);
        status_ = "no route";
        return;
    }
    Transform& bus = v->transform();
    Vector3 p = bus.position();
    float speed = v->speed;

    if (reverseTime_ > 0.f) { // backing out of a dead end
        reverseTime_ -= Time::deltaTime;
        // Backing up uses the brake input with the throttle at 0.
        SetInputs(reverseSteer_, 0, 1);
        return;
    }

    // Pure pursuit steers the rear axle along the route; steering the centre
    // instead lets a long bus's rear cut the corners.
    float wheelbase = 6.5f;
    const Vector3 rear = p - bus.forward() * (wheelbase * 0.5f);
    // Looks further ahead the faster it goes: a speed of 20 gives 5 + 7 = 12 m.
    float look = Mathf::Clamp(5.f + speed * 0.35f, 6.f, 22.f);
    Vector3 target = LookAhead(route, rear, look);
    float steer =
        PursuitSteer(rear, bus.forward(), target, wheelbase, std::max(8.f, v->SteerLock()));

    float remaining = RoadGraph::Length(route) - Along(route, p);
    const DemoCruise* roads = DemoCruise::Active();
    float want = roads ? roads->CruiseAt(p, cruiseSpeed) : cruiseSpeed;
    // A sharp turn replaces the road's speed; the end of the route, checked next, can only lower
    // the result.
    if (TurnAhead(route, p, 20.f + speed * 0.6f) > 35.f) want = turnSpeed;
    if (remaining < 45.f) want = std::min(want, stopSpeed);
    // The gap between the limits stops the pedals from alternating. For a wanted 40 it brakes
    // above 43, coasts from 38 to 43 and throttles below 38; at 37 the throttle is 0.3 + 0.3 =
    // 0.6.
    float throttle = 0.f, brake = 0.f;
    if (speed < want - 2.f)
        throttle = Mathf::Clamp01((want - speed) / 10.f + 0.3f);
    else if (speed > want + 3.f)
        brake = Mathf::Clamp01((speed - want) / 15.f);
    SetInputs(steer, throttle, brake);

    // Stuck against something: back up with the wheel turned the other way.
    if (throttle > 0.f && speed < 1.5f)
        stuckTime_ += Time::deltaTime;
    else
        stuckTime_ = 0.f;
    if (stuckTime_ > 4.f) {
        stuckTime_ = 0.f;
        reverseTime_ = 2.5f;
        // With opposite lock in reverse, the nose swings towards the side it was steering for.
        reverseSteer_ = -steer;
        Log::Info("Demo driver: backing out at " + std::to_string(int(p.x)) + ", " +
                  std::to_string(int(p.z)));
    }
}

void DemoDriver::FinishResults() {
    auto gs = GameplayScript::instance;
    if (gs->Results().rateUsPanel && gs->Results().rateUsPanel->activeInHierarchy()) {
        // The phase stays as it is while this panel is open, so the results are looked at only
        // once it has closed.
        if (GameObject* later = gs->Results().rateUsPanel->FindChild("Later"))
            PointerActions::Tap(later);
        return;
    }
    phase_ = Phase::Results;
    status_ = "results";
    // The label showing the full sum, "250$" for 250 coins, marks the end of the results; a sum of
    // 0 doesn't count.
    if (gs->Results().TotalCoins &&
        gs->Results().TotalCoins->text == std::to_string(gs->Results().TotalEarnedCoins) + "$" &&
        gs->Results().TotalEarnedCoins > 0) {
        Log::Info("Demo driver: level finished");
        // Update returns early once Done, so the coroutine below starts only once.
        phase_ = Phase::Done;
        status_ = "done";
        if (pressNextWhenDone) StartCoroutine(PressNextAfter(nextAfter));
    }
}

Routine DemoDriver::PressNextAfter(float seconds) {
    if (seconds > 0.f) co_await WaitForSeconds{seconds};
    // Looked up after the wait, since the level may have gone in the meantime.
    auto gs = GameplayScript::instance;
    if (gs && gs->Results().GameCompletePanel)
        if (GameObject* next = gs->Results().GameCompletePanel->FindChild("Next"))
            PointerActions::Tap(next);
}
