/*
 * Corrects a car steered by AIVehicle once per frame: it sets the car on the height and slope of
 * its path, then holds back throttle and brake for the speed limit, signals, merging traffic and
 * the car ahead. FollowGrade has to run before KeepGap, because it refreshes the limit that
 * KeepGap applies. When driving forward the code only lowers AIAccel or sets AIBrake; nothing here
 * releases the brake again. Enabled cars share one list, which a merging car searches for traffic
 * on the lane it is joining.
 */
#include "content/highway/MotorwayCar.h"
#include "content/highway/LaneSpeed.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/VehicleControl.h"
#include <cmath>

// Holds the enabled cars. An entry can turn null, so readers test each one before use.
std::vector<Ref<MotorwayCar>> MotorwayCar::cars_;

namespace {
// The limit sits on the waypoint's parent, the path. A missing node, parent or LaneSpeed gives -1,
// which GiveWay takes as unknown.
float LimitOf(const Ref<Transform>& node) {
    Transform* path = node ? node->parent() : nullptr;
    auto speed = path ? path->gameObject()->GetComponent<LaneSpeed>() : Ref<LaneSpeed>();
    return speed ? speed->limit : -1.f;
}
} // namespace

void MotorwayCar::OnEnable() {
    cars_.push_back(self<MotorwayCar>());
}

void MotorwayCar::OnDisable() {
    std::erase_if(cars_, [this](const Ref<MotorwayCar>& c) { return !c || c.get() == this; });
}

// Flat distance over present speed, with the speed held to at least 1 m/s so that a standing or
// reversing car does not divide by zero. At 15 m/s a point 30 m off is 2 s away; for a standing
// car it counts as 30 s.
float MotorwayCar::SecondsTo(Vector3 point) const {
    float v = drive_ ? std::max(drive_->speed, 1.f) : 1.f;
    return glm::length(
               Vector2(point.x - transform().position().x, point.z - transform().position().z)) /
           v;
}

// Only a car going from a slower path to a faster one yields, such as from a 19 m/s path to a 31
// m/s one. Cars already on the faster lane fail the limit test, so the two sides do not wait for
// each other. Needs driver_, which Update checks first.
bool MotorwayCar::GiveWay() const {
    Ref<Transform> next = driver_->nextNode;
    float here = LimitOf(driver_->currentNode), there = LimitOf(next);
    if (!next || here < 0.f || there <= here) return false;
    const Vector3 merge = next->position();
    const float mine = SecondsTo(merge);
    if (mine > 6.f) return false;
    Transform* lane = next->parent();
    for (const auto& other : cars_) {
        // driver_ is set in Start but the list is filled in OnEnable, so a listed car may not have
        // one yet.
        if (!other || other.get() == this || !other->driver_) continue;
        Ref<Transform> on = other->driver_->currentNode;
        // Only cars on the lane being joined count, not others queuing on the same slower path.
        if (!on || on->parent() != lane) continue;
        const Vector3 to = merge - other->transform().position();
        if (glm::dot(to, other->transform().forward()) <= 0.f) continue; // already past it
        const float theirs = other->SecondsTo(merge);
        if (std::abs(theirs - mine) < kMergeWindow) return true;
    }
    return false;
}

void MotorwayCar::Start() {
    driver_ = GetComponent<AIVehicle>();
    drive_ = GetComponent<VehicleControl>();
}

void MotorwayCar::Update() {
    // The methods below use both components without testing them again.
    if (!driver_ || !drive_ || !driver_->AIActive) return;
    FollowGrade();
    KeepGap();
}

// Takes the height from the line between the current and next waypoint and the pitch from its
// slope. Heading and flat position stay as they were, and roll is set to zero.
void MotorwayCar::FollowGrade() {
    Ref<Transform> a = driver_->currentNode, b = driver_->nextNode;
    if (!a || !b || a == b) return;
    if (Transform* path = a->parent())
        if (auto speed = path->gameObject()->GetComponent<LaneSpeed>()) limit_ = speed->limit;
    // Into and across a junction square at its own, lower speed.
    for (const Ref<Transform>& node : {a, b})
        if (auto square = node->gameObject()->GetComponent<LaneSpeed>())
            limit_ = std::min(limit_, square->limit);
    const Vector3 pa = a->position(), pb = b->position(), p = transform().position();
    const Vector2 ab(pb.x - pa.x, pb.z - pa.z);
    const float len2 = glm::dot(ab, ab);
    // Waypoints less than 1 m apart on the flat give no usable slope and would make the division
    // below blow up. The limit has been updated by now, but the pose is left alone.
    if (len2 < 1.f) return;
    // Past either waypoint the segment's slope carries on.
    const float t = Mathf::Clamp(glm::dot(Vector2(p.x - pa.x, p.z - pa.z), ab) / len2, -1.f, 2.f);
    // With waypoints 24 m apart at heights 2 and 5, a car 8 m along has t = 1/3 and a path height
    // of 3, before nodeHeight is taken off and rideHeight added.
    const float y = Mathf::LerpUnclamped(pa.y, pb.y, t) - nodeHeight + rideHeight;
    const float pitch = std::atan2(pb.y - pa.y, std::sqrt(len2)) * Mathf::Rad2Deg;
    const Vector3 f = transform().forward();
    const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    transform().SetPositionAndRotation({p.x, y, p.z}, Quat::Euler(-pitch, yaw, 0.f));
}

// Returns -1 to brake, otherwise a throttle cap as a share of topSpeed; 1e9 means no cap. The
// braking test comes before the following distance, so a fast approach brakes even when the gap is
// still long.
float MotorwayCar::GapRule(float speed, float distance, float otherSpeed, float topSpeed) const {
    // A car already at rest gets a cap of 0 instead of a brake order.
    if (distance <= standstillGap) return speed > 0.1f ? -1.f : 0.f;
    const float closing = speed - otherSpeed;
    if (closing > 0.f) {
        // Deceleration needed to match speeds before standstillGap is reached: closing at 10 m/s
        // with 10 m to spare takes 100 / 20 = 5 m/s².
        const float need = closing * closing / (2.f * (distance - standstillGap));
        if (need > comfortDecel) return -1.f;
    }
    const float wanted = standstillGap + speed * timeGap;
    // Too close, the car runs slightly slower than the one ahead so the gap opens; a little
    // further back it may close in gently. Behind a car at 20 with topSpeed 40 the caps are 0.4875
    // and 0.55.
    if (distance < wanted) return std::max(0.f, otherSpeed - 0.5f) / topSpeed;
    if (distance < wanted * 1.6f) return (otherSpeed + 2.f) / topSpeed;
    return 1e9f;
}

void MotorwayCar::KeepGap() {
    const float v = drive_->speed, top = std::max(drive_->topSpeed, 1.f);
    if (driver_->AIAccel < 0.f || v < -0.1f) { // backing out: not into the car behind
        const Vector3 back = -transform().forward();
        auto hull = GetComponent<BoxCollider>();
        const float half = hull ? hull->size.z * 0.5f : 2.5f;
        // Starts 0.2 m behind the hull so the ray does not begin inside the car's own box.
        const Vector3 from = transform().position() + back * (half + 0.2f) + Vector3(0, 0.3f, 0);
        if (Physics::Raycast(from, back, kBackClearance, ahead)) {
            driver_->AIAccel = 0.f;
            driver_->AIBrake = true;
        }
        return;
    }
    // Throttle is treated as a share of top speed, so a limit of 31 with a top of 40 allows 0.775.
    float allowed = limit_ / top;
    // A signal that holds us ahead is a standing car at its waypoint.
    for (const Ref<Transform>& node : {driver_->currentNode, driver_->nextNode}) {
        auto n = node ? node->gameObject()->GetComponent<Node>() : Ref<Node>();
        if (!n || !driver_->HeldAt(n.get())) continue;
        // This distance hides the `ahead` that the raycasts use.
        const float ahead =
            glm::dot(node->position() - transform().position(), transform().forward());
        // The added standstillGap cancels the one inside GapRule, so the car aims to stop 1 m
        // short of the waypoint: at 10 m/s and 21 m away it needs 100 / 40 = 2.5 m/s². Within half
        // a metre it brakes even at rest.
        const float rule = ahead <= 0.5f ? -1.f : GapRule(v, ahead + standstillGap - 1.f, 0.f, top);
        if (rule < 0.f) {
            driver_->AIBrake = true;
            driver_->AIAccel = 0.f;
            return;
        }
        allowed = std::min(allowed, rule);
        break;
    }
    if (GiveWay()) {
        driver_->AIBrake = true;
        driver_->AIAccel = 0.f;
        return;
    }
    if (v >= 0.f) {
        const Vector3 from =
            driver_->raycastPoint ? driver_->raycastPoint->position() : transform().position();
        // Straight on, and along the path too where it bends away (a curve's
        // inner lane is then not taken for ours, and in a turn the car ahead
        // on the arc is still seen): the nearer hit counts.
        const Vector3 fwd = transform().forward();
        Vector3 path = fwd;
        if (Ref<Transform> next = driver_->nextNode) {
            Vector3 to = next->position() - from;
            const float flat = glm::length(Vector2(to.x, to.z));
            // Gives the second ray the car's own pitch, not the waypoint's height, so it runs
            // along the road surface. A waypoint within 6 m is too near for a steady direction.
            to.y = fwd.y * flat;
            if (flat > 6.f) path = glm::normalize(to);
        }
        // Far enough to brake to a stop from v at comfortDecel, plus both gaps and 15 m in hand.
        const float reach =
            std::min(150.f, standstillGap + v * timeGap + v * v / (2.f * comfortDecel) + 15.f);
        RayHit hit, alongPath;
        bool seen = Physics::Raycast(from, fwd, reach, ahead, &hit);
        const float bend = glm::dot(path, fwd);
        // Below about 8 degrees of bend one ray is enough; beyond about 72 degrees the path ray is
        // not cast.
        if (bend < 0.99f && bend > 0.3f && Physics::Raycast(from, path, reach, ahead, &alongPath) &&
            (!seen || alongPath.distance < hit.distance))
            hit = alongPath, seen = true;
        GameObject* other =
            seen && hit.collider ? AIVehicle::CarOf(hit.collider->gameObject()) : nullptr;
        // A car coming the other way is not one to follow: its driver and
        // ours meet it with their own probes.
        if (other && other->GetComponent<AIVehicle>() &&
            glm::dot(other->transform().forward(), fwd) < -0.3f)
            other = nullptr;
        if (other) {
            // Something with neither VehicleControl nor a rigidbody counts as standing.
            float otherSpeed = 0.f;
            if (auto d = other->GetComponent<VehicleControl>())
                otherSpeed = d->speed;
            else if (hit.rigidbody)
                otherSpeed = glm::dot(hit.rigidbody->velocity(), fwd);
            const float rule = GapRule(v, hit.distance, otherSpeed, top);
            if (rule < 0.f) {
                driver_->AIBrake = true;
                driver_->AIAccel = 0.f;
                return;
            }
            allowed = std::min(allowed, rule);
        }
    }
    if (driver_->AIAccel > allowed) driver_->AIAccel = allowed;
    // Onto a slower path: brake down to its limit.
    if (v > limit_ + 2.f) driver_->AIBrake = true;
}
