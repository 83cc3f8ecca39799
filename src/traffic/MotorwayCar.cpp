#include "traffic/MotorwayCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/LaneSpeed.h"
#include "traffic/Node.h"
#include "traffic/VehicleControl.h"
#include <algorithm>
#include <cmath>

std::vector<Ref<MotorwayCar>> MotorwayCar::cars_;

namespace {
float SquareOf(const Ref<Transform>& node) {
    auto speed = node ? node->gameObject()->GetComponent<LaneSpeed>() : Ref<LaneSpeed>();
    return speed ? speed->square : 0.f;
}

float LimitOf(const Ref<Transform>& node) {
    Transform* path = node ? node->parent() : nullptr;
    auto speed = path ? path->gameObject()->GetComponent<LaneSpeed>() : Ref<LaneSpeed>();
    return speed ? speed->limit : -1.f;
}
} // namespace

void MotorwayCar::Reserve() {
    // A pooled copy: room for every car the traffic may have on the road at
    // once (and a few more enabled beside the spawner's), so a spawn onto a
    // busy motorway does not grow the list.
    if (AIContoller::manager)
        cars_.reserve(size_t(std::max(AIContoller::manager->maxVehicles, 0)) + 8);
}

void MotorwayCar::OnEnable() {
    cars_.push_back(self<MotorwayCar>());
}

void MotorwayCar::OnDisable() {
    square_ = from_ = waitingAt_ = {};
    waited_ = 0.f;
    std::erase_if(cars_, [this](const Ref<MotorwayCar>& c) { return !c || c.get() == this; });
}

float MotorwayCar::SecondsTo(Vector3 point) const {
    float v = drive_ ? std::max(drive_->speed, 1.f) : 1.f;
    return glm::length(
               Vector2(point.x - transform().position().x, point.z - transform().position().z)) /
           v;
}

bool MotorwayCar::GiveWay() const {
    Ref<Transform> next = driver_->nextNode;
    float here = LimitOf(driver_->currentNode), there = LimitOf(next);
    if (!next || here < 0.f || there <= here) return false;
    const Vector3 merge = next->position();
    const float mine = SecondsTo(merge);
    if (mine > 6.f) return false;
    Transform* lane = next->parent();
    for (const auto& other : cars_) {
        if (!other || other.get() == this || !other->driver_) continue;
        Ref<Transform> on = other->driver_->currentNode;
        if (!on || on->parent() != lane) continue;
        const Vector3 to = merge - other->transform().position();
        if (glm::dot(to, other->transform().forward()) <= 0.f) continue; // already past it
        const float theirs = other->SecondsTo(merge);
        if (std::abs(theirs - mine) < kMergeWindow) return true;
    }
    return false;
}

bool MotorwayCar::SquareAhead(Ref<Transform>& square, Ref<Transform>& edge) const {
    Ref<Transform> next = driver_->nextNode;
    if (SquareOf(next) > 0.f) {
        square = next, edge = driver_->currentNode;
        return edge && SquareOf(edge) <= 0.f;
    }
    auto node = next ? next->gameObject()->GetComponent<Node>() : Ref<Node>();
    if (!node) return false;
    Ref<Transform> after = driver_->wayMove == WayMove::Left ? node->previousNode : node->nextNode;
    if (SquareOf(after) <= 0.f) return false;
    square = after, edge = next;
    return true;
}

bool MotorwayCar::ClaimSquare(Ref<Transform>& edge) {
    const Vector3 p = transform().position();
    auto ground = [&](const Ref<Transform>& t) {
        return glm::length(Vector2(t->position().x - p.x, t->position().z - p.z));
    };
    if (square_ && driver_->currentNode != square_ && driver_->nextNode != square_ &&
        ground(square_) > SquareOf(square_) + kSquareMargin)
        square_ = from_ = {};
    // Inside a square without a claim (spawned there, or could not stop): it is in it all the same.
    if (!square_ && SquareOf(driver_->currentNode) > 0.f &&
        ground(driver_->currentNode) < SquareOf(driver_->currentNode) + 1.f)
        square_ = driver_->currentNode, from_ = driver_->lastNode;
    Ref<Transform> square;
    if (square_ || !SquareAhead(square, edge)) {
        waitingAt_ = {}, waited_ = 0.f;
        return true;
    }
    auto n = edge->gameObject()->GetComponent<Node>();
    if (n && driver_->HeldAt(n.get())) return true; // the signal's rule holds it
    if (waitingAt_ != square) waitingAt_ = square, waited_ = 0.f;
    bool clear = true;
    for (const auto& other : cars_) {
        if (!other || other.get() == this) continue;
        if (other->square_ == square && other->from_ != edge) clear = false;
        if (other->waitingAt_ == square && other->waited_ > waited_ + kTurnAfter) clear = false;
        if (!clear) break;
    }
    const float v = std::max(drive_->speed, 0.f);
    const float ahead = glm::dot(edge->position() - p, transform().forward());
    // Claimed only near the edge: a car queued further back blocks no one.
    if (clear && ahead < v * v / (2.f * comfortDecel) + standstillGap) {
        square_ = square, from_ = edge;
        waitingAt_ = {}, waited_ = 0.f;
        return true;
    }
    waited_ += Time::deltaTime;
    return clear;
}

bool MotorwayCar::CarInPath(bool backing) const {
    auto hull = GetComponent<BoxCollider>();
    const float length = hull ? hull->size.z : 4.5f, width = hull ? hull->size.x : 1.8f;
    const float v = std::abs(drive_->speed);
    const float reach = length + (backing ? kBackClearance : 1.f + v * v / (2.f * comfortDecel));
    const Vector3 p = transform().position(), r = transform().right();
    const Vector3 f = backing ? -transform().forward() : transform().forward();
    for (const auto& other : cars_) {
        if (!other || other.get() == this) continue;
        const Transform& o = other->transform();
        const Vector3 d = o.position() - p;
        // One coming the other way is left to the driver's probes (both
        // braking for it would stand them nose to nose for good).
        if (std::abs(d.y) > 2.f || (!backing && glm::dot(o.forward(), f) < -0.3f)) continue;
        const float along = glm::dot(d, f);
        if (along <= 0.f || along > reach) continue;
        auto theirs = other->GetComponent<BoxCollider>();
        const Vector3 size = theirs ? theirs->size : Vector3(1.8f, 1.5f, 4.5f);
        // Half the other's footprint across our path, however it is turned.
        const float span = 0.5f * (size.x * std::abs(glm::dot(o.right(), r)) +
                                   size.z * std::abs(glm::dot(o.forward(), r)));
        if (std::abs(glm::dot(d, r)) < width * 0.5f + span + 0.2f) return true;
    }
    return false;
}

void MotorwayCar::Start() {
    driver_ = GetComponent<AIVehicle>();
    drive_ = GetComponent<VehicleControl>();
}

void MotorwayCar::Update() {
    if (!driver_ || !drive_ || !driver_->AIActive) return;
    FollowGrade();
    KeepGap();
}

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
    if (len2 < 1.f) return;
    // Past either waypoint the segment's slope carries on.
    const float t = Mathf::Clamp(glm::dot(Vector2(p.x - pa.x, p.z - pa.z), ab) / len2, -1.f, 2.f);
    const float y = Mathf::LerpUnclamped(pa.y, pb.y, t) - nodeHeight + rideHeight;
    const float pitch = std::atan2(pb.y - pa.y, std::sqrt(len2)) * Mathf::Rad2Deg;
    const Vector3 f = transform().forward();
    const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    transform().SetPositionAndRotation({p.x, y, p.z}, Quat::Euler(-pitch, yaw, 0.f));
}

float MotorwayCar::GapRule(float speed, float distance, float otherSpeed, float topSpeed) const {
    if (distance <= standstillGap) return speed > 0.1f ? -1.f : 0.f;
    const float closing = speed - otherSpeed;
    if (closing > 0.f) {
        const float need = closing * closing / (2.f * (distance - standstillGap));
        if (need > comfortDecel) return -1.f;
    }
    const float wanted = standstillGap + speed * timeGap;
    if (distance < wanted) return std::max(0.f, otherSpeed - 0.5f) / topSpeed;
    if (distance < wanted * 1.6f) return (otherSpeed + 2.f) / topSpeed;
    return 1e9f;
}

float MotorwayCar::StopAtRule(Vector3 point, float speed, float topSpeed) const {
    const float ahead = glm::dot(point - transform().position(), transform().forward());
    return ahead <= 0.5f ? -1.f : GapRule(speed, ahead + standstillGap - 1.f, 0.f, topSpeed);
}

void MotorwayCar::KeepGap() {
    const float v = drive_->speed, top = std::max(drive_->topSpeed, 1.f);
    // Still rolling forward (also while it changes to reverse): not into what is ahead.
    if (v > 0.1f && CarInPath(false)) {
        driver_->AIBrake = true;
        driver_->AIAccel = 0.f;
        return;
    }
    if (driver_->AIAccel < 0.f || v < -0.1f) { // backing out: not into the car behind
        const Vector3 back = -transform().forward();
        auto hull = GetComponent<BoxCollider>();
        const float half = hull ? hull->size.z * 0.5f : 2.5f;
        const Vector3 from = transform().position() + back * (half + 0.2f) + Vector3(0, 0.3f, 0);
        if (Physics::Raycast(from, back, kBackClearance, ahead) || CarInPath(true)) {
            driver_->AIAccel = 0.f;
            driver_->AIBrake = true;
        }
        return;
    }
    float allowed = limit_ / top;
    // A signal that holds us ahead is a standing car at its waypoint.
    for (const Ref<Transform>& node : {driver_->currentNode, driver_->nextNode}) {
        auto n = node ? node->gameObject()->GetComponent<Node>() : Ref<Node>();
        if (!n || !driver_->HeldAt(n.get())) continue;
        const float rule = StopAtRule(node->position(), v, top);
        if (rule < 0.f) {
            driver_->AIBrake = true;
            driver_->AIAccel = 0.f;
            return;
        }
        allowed = std::min(allowed, rule);
        break;
    }
    Ref<Transform> edge;
    if (!ClaimSquare(edge)) { // stop at the edge as at a red signal
        const float rule = StopAtRule(edge->position(), v, top);
        if (rule < 0.f) {
            driver_->AIBrake = true;
            driver_->AIAccel = 0.f;
            return;
        }
        allowed = std::min(allowed, rule);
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
            to.y = fwd.y * flat;
            if (flat > 6.f) path = glm::normalize(to);
        }
        const float reach =
            std::min(150.f, standstillGap + v * timeGap + v * v / (2.f * comfortDecel) + 15.f);
        RayHit hit, alongPath;
        bool seen = Physics::Raycast(from, fwd, reach, ahead, &hit);
        const float bend = glm::dot(path, fwd);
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
