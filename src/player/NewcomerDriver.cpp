#include "player/NewcomerDriver.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/vehicle/VehicleController.h"
#include "player/DemoCruise.h"
#include <cmath>

namespace {
float GroundDistance(Vector3 a, Vector3 b) {
    return glm::length(Vector2(b.x - a.x, b.z - a.z));
}
} // namespace

std::vector<Vector3> NewcomerDriver::Visible(const std::vector<Vector3>& route, Vector3 p,
                                             float radius) {
    std::vector<Vector3> out;
    if (route.empty()) return out;
    float along = AlongRoute(route, p), run = 0.f;
    size_t i = 1;
    for (; i < route.size(); ++i) { // the segment holding the closest point
        float len = GroundDistance(route[i - 1], route[i]);
        if (run + len >= along) break;
        run += len;
    }
    out.push_back(LookAhead(route, p, 0.f));
    for (; i < route.size() && GroundDistance(route[i], p) <= radius; ++i) out.push_back(route[i]);
    if (i < route.size()) { // where the route leaves the circle
        Vector3 a = out.back(), b = route[i];
        float lo = 0.f, hi = 1.f;
        for (int k = 0; k < 20; ++k) {
            float mid = (lo + hi) * 0.5f;
            (GroundDistance(a + (b - a) * mid, p) <= radius ? lo : hi) = mid;
        }
        out.push_back(a + (b - a) * lo);
    }
    if (out.size() < 2) out.push_back(route.back());
    return out;
}

void NewcomerDriver::Keys(int steer, bool throttle, bool brake) {
    Input::SetKey("A", steer < 0);
    Input::SetKey("D", steer > 0);
    Input::SetKey("W", throttle);
    Input::SetKey("S", brake);
    steerKey_ = steer;
}

void NewcomerDriver::OnDisable() {
    DemoDriver::OnDisable();
    Keys(0, false, false);
}

void NewcomerDriver::Update() {
    DemoDriver::Update();
    // At a stop, on the results or still starting: hands off the keys.
    if (phase() != Phase::Driving) {
        if (steerKey_ != 0 || Input::GetKey("W") || Input::GetKey("S")) Keys(0, false, false);
        seen_.clear();
        before_ = {};
    }
}

NewcomerDriver::Glimpse NewcomerDriver::Seen(const Glimpse& now) {
    seen_.push_back(now);
    while (seen_.size() > 1 && seen_[1].time <= now.time - ReactionTime) {
        before_ = seen_.front();
        seen_.pop_front();
    }
    return seen_.front();
}

NewcomerDriver::Glimpse NewcomerDriver::Guess(const Glimpse& eye) const {
    const float dt = eye.time - before_.time;
    if (dt <= 0.f || dt > 0.5f) return eye;
    const float yawRate =
        Vec3::SignedAngle(before_.forward, eye.forward, Vec3::up) * Mathf::Deg2Rad / dt;
    const float yaw = yawRate * ReactionTime;
    Glimpse g = eye;
    const Vector3 mid = glm::normalize(
        Vector3(eye.forward.x * std::cos(yaw * 0.5f) + eye.forward.z * std::sin(yaw * 0.5f), 0.f,
                eye.forward.z * std::cos(yaw * 0.5f) - eye.forward.x * std::sin(yaw * 0.5f)));
    g.position += mid * (eye.speed / 3.6f * ReactionTime);
    g.forward = Vector3(eye.forward.x * std::cos(yaw) + eye.forward.z * std::sin(yaw), 0.f,
                        eye.forward.z * std::cos(yaw) - eye.forward.x * std::sin(yaw));
    return g;
}

int NewcomerDriver::Tap(float aim) {
    const float want = std::fabs(aim);
    const int side = aim > 0 ? 1 : -1;
    if (want < 0.06f) return 0;
    tapClock_ += Time::deltaTime;
    if (tapClock_ >= TapPeriod) tapClock_ = 0.f;
    // Past a press's first share of the lock: held, and let go once it has grown past.
    if (want >= KeyboardSteering::FirstLock) {
        if (steerKey_ == side)
            heldFor_ += Time::deltaTime;
        else
            heldFor_ = 0.f;
        const float lock =
            Mathf::Lerp(KeyboardSteering::FirstLock, 1.f, heldFor_ / KeyboardSteering::FullAfter);
        return lock <= want + 0.05f || tapClock_ > TapPeriod * 0.5f ? side : 0;
    }
    heldFor_ = 0.f;
    // Less: tapped, pressed for the share of each tap that averages to it.
    return tapClock_ < TapPeriod * want / KeyboardSteering::FirstLock ? side : 0;
}

void NewcomerDriver::Drive() {
    auto gs = GameplayScript::instance;
    auto v = gs->PlayerVehicle();
    if (!v || !gs->MapRoutes) return;
    Transform& bus = v->transform();
    const Glimpse eye = Seen({float(Time::time), bus.position(), bus.forward(), float(v->speed)});
    const std::vector<Vector3>* toFuel = fuelDetour_.Route(*gs, eye.position);
    const std::vector<Vector3> route =
        Visible(toFuel ? *toFuel : gs->MapRoutes->route(), eye.position, minimapRadius);
    if (route.size() < 2) {
        Keys(0, false, true);
        return;
    }
    if (reverseTime_ > 0.f) { // backing out of what it ran into
        reverseTime_ -= Time::deltaTime;
        Keys(reverseKey_, false, true);
        return;
    }

    // The demo driver's aim (the rear axle along the route) from where the
    // bus will be by now, as a driver guesses it from what it saw it doing;
    // the wheel then gets a key tapped or held.
    const float wheelbase = 6.5f;
    const Glimpse ahead = Guess(eye);
    const Vector3 rear = ahead.position - ahead.forward * (wheelbase * 0.5f);
    const float look = Mathf::Clamp(7.f + eye.speed * 0.4f, 8.f, 22.f);
    const float aim = PursuitSteer(rear, ahead.forward, LookAhead(route, rear, look), wheelbase,
                                   std::max(8.f, v->SteerLock()));
    const int steer = Tap(aim);

    const float remaining = RoadGraph::Length(route) - AlongRoute(route, eye.position);
    const bool routeEndsHere =
        remaining < 45.f &&
        route.back() == (toFuel ? toFuel->back() : gs->MapRoutes->route().back());
    const DemoCruise* roads = DemoCruise::Active();
    float want = roads ? roads->CruiseAt(eye.position, newcomerCruise) : newcomerCruise;
    if (TurnAhead(route, eye.position, 20.f + eye.speed * 0.7f) > 35.f) want = newcomerTurn;
    if (routeEndsHere) want = std::min(want, stopSpeed);
    const bool throttle = eye.speed < want - 2.f;
    const bool brake = eye.speed > want + 4.f;
    Keys(steer, throttle, brake);

    // Stuck against something: back up with the wheel the other way.
    stuckTime_ = throttle && eye.speed < 1.5f ? stuckTime_ + Time::deltaTime : 0.f;
    if (stuckTime_ > 4.f) {
        stuckTime_ = 0.f;
        reverseTime_ = 4.f;
        // Straight into it: back out towards each side in turn.
        backOutSide_ = -backOutSide_;
        reverseKey_ = steer != 0 ? -steer : backOutSide_;
        Log::Info("Newcomer driver: backing out at " + std::to_string(int(eye.position.x)) + ", " +
                  std::to_string(int(eye.position.z)));
    }
}
