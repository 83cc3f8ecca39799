/*
 * Drives a traffic car by turning what it senses into AIAccel, AISteer and AIBrake. Each active
 * frame Update clears the brake and speed, lets the probes, the bus check, the crossing check and
 * the back-up timers adjust them, and only then computes acceleration and steering. AIControl
 * follows, advancing along the waypoints and choosing exits at junctions, and the new target angle
 * is computed last, so steering uses the angle of the frame before. RearGear and its three timers
 * carry over between frames, while a ProbeResult lasts for one.
 */
#include "traffic/AIVehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIContoller.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include "traffic/ZebraCrossing.h"
#include <cmath>

namespace {
// The whole number in an exit object's name ("2" -> 2); 0 without digits.
int NameNumber(const std::string& name) {
    // Digits are joined wherever they stand in the name, so "Way12" gives 12 and "a1b2" gives 12
    // as well.
    int n = 0;
    for (char c : name)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

GameObject* RootOf(GameObject* g) {
    while (g->parent()) g = g->parent();
    return g;
}

Node* NodeOf(const Ref<Transform>& t) {
    // Gives null both for an empty reference and for an object without a Node, so callers need one
    // check.
    return t ? t->gameObject()->GetComponent<Node>().get() : nullptr;
}
} // namespace

GameObject* AIVehicle::CarOf(GameObject* part) {
    if (auto d = part->GetComponentInParent<AIVehicle>()) return d->gameObject();
    return part;
}

void AIVehicle::Start() {
    if (auto m = AIContoller::manager) player = m->player;
    currentFwdSpeed = forwardSpeed;
    body_ = GetComponent<Rigidbody>();
    if (vehicleStatus == VehicleStatus::AI) {
        AIActive = true;
        // A car that starts on a one-way waypoint needs this set before the first lane offset is
        // drawn, because widthDistanceRefrash picks its range by oneWay.
        if (Node* n = NodeOf(currentNode); n && n->mode == "OnWay") oneWay = true;
    } else {
        AIActive = false;
    }
}

// Probes 0 and 3 look to the left, 2 and 5 to the right, 1 straight ahead. With both factors at 1,
// probe 0 starts 1 to the left, points along (-1, 0, 7) and reaches 7. CastProbes normalizes the
// direction, so only its ratios count and the reach comes from length alone.
void AIVehicle::ProbeRay(int k, float& startX, Vector3& direction, float& length) const {
    const float L = rayCastLentgh, A = rayCastAngle;
    switch (k) {
    case 0:
        startX = -1, direction = {-A, 0, 7 * L}, length = 7 * L;
        break;
    case 1:
        startX = 0, direction = {0, 0, 10 * L}, length = 10 * L;
        break;
    case 2:
        startX = 1, direction = {A, 0, 7 * L}, length = 7 * L;
        break;
    case 3:
        startX = -1, direction = {-3 * A, 0, 6 * L}, length = 6 * L;
        break;
    // Straight back; its reach is negative with the default factors, so the
    // probe then sees nothing.
    case 4:
        startX = 0, direction = {0, 0, -1}, length = -rayCastBackLentgh * rayCastLentgh;
        break;
    default:
        startX = 1, direction = {3 * A, 0, 6 * L}, length = 6 * L;
        break;
    }
}

// Left hits push the steering to the right with a positive value and right hits to the left with a
// negative one, stronger the closer they are: at distance 3 they give 7 and -7, which cancel out.
// Probes run in order, so a later hit overwrites leftAvoid: probe 1 replaces the value of probe 0,
// and probe 3 replaces both.
void AIVehicle::ProbeHit(int k, float d, const AIVehicle* hitCar, ProbeResult& r) {
    auto startWaiting = [&](float lo, float hi) {
        // A wait is drawn, and the horn sounded, only on entering the back-up state. While
        // RearGear is set, repeated hits leave the running timers alone.
        if (waitingTime == 0.f && !RearGear) {
            waitingTime = Random::Range(lo, hi);
            if (horn) horn->Play();
        }
        RearGear = true;
    };
    switch (k) {
    case 0:
    case 3:
        // The reduction adds up over the probes that hit in one frame, but not over frames, since
        // Update resets currentFwdSpeed.
        if (vehicleSpeed > 10.f) currentFwdSpeed -= 1.f;
        r.leftAvoid = 10.f - d;
        if (d < 0.5f) startWaiting(2.f, 5.f);
        break;
    case 2:
    case 5:
        if (vehicleSpeed > 10.f) currentFwdSpeed -= 1.f;
        r.rightAvoid = d - 10.f;
        if (d < 0.5f) startWaiting(2.5f, 5.f);
        break;
    case 1:
        r.leftAvoid = 5.f;
        if (d < 5.f) startWaiting(5.f, 10.f);
        break;
    case 4:
        if (vehicleSpeed > 0.f) AIBrake = true;
        break;
    default:
        break;
    }
    // Queue behind a car held by a signal, unless it faces the other way.
    if (hitCar && hitCar != this && hitCar->trafficStop &&
        std::fabs(glm::dot(hitCar->transform().rotation(), transform().rotation())) > 0.5f)
        AIBrake = hitCar->AIBrake;
    // BackUpState reads this as the way not being clear yet, whichever probe was hit.
    r.anyHit = true;
}

void AIVehicle::CastProbes(Probes& probes) const {
    // The probe origin's pose, worked out once for all six.
    const Matrix4 toWorld = raycastPoint->localToWorldMatrix();
    const Quaternion turn = raycastPoint->rotation();
    for (int k = 0; k < kProbeCount; ++k) {
        float startX, length;
        Vector3 dir;
        ProbeRay(k, startX, dir, length);
        Physics::RayProbe& p = probes[size_t(k)];
        // The start is a point, so it takes the full matrix with w = 1. The direction takes the
        // rotation alone, which keeps scale and position out of it.
        p.origin = Vector3(toWorld * Vector4(startX, 0.f, 0.f, 1.f));
        p.direction = glm::normalize(turn * dir);
        p.maxDistance = length; // a reach of 0 or less sees nothing
    }
    Physics::RaycastEach(probes, layerMask);
}

void AIVehicle::Probe(ProbeResult& r) {
    if (!raycastPoint) return;
    Probes probes;
    CastProbes(probes);
    for (int k = 0; k < kProbeCount; ++k) {
        const Physics::RayProbe& p = probes[size_t(k)];
        // Hits are handled only after the whole query, because ProbeHit changes the car's state
        // while CastProbes is const.
        if (!p.hit) continue;
        const AIVehicle* other = nullptr;
        if (p.result.collider)
            other = RootOf(p.result.collider->gameObject())->GetComponent<AIVehicle>().get();
        ProbeHit(k, p.result.distance, other, r);
    }
}

void AIVehicle::CheckPlayer() {
    Vector3 at = raycastPoint ? raycastPoint->position() : transform().position();
    if (player && Vec3::Distance(at, player->position()) <= kPlayerBrakeDistance) {
        AIBrake = true;
        // The higher drag helps the car stop near the bus. It is written in both branches, so it
        // falls back once the bus moves away.
        if (body_) body_->drag = 2.f;
        BlinkHeadlight();
    } else {
        if (body_) body_->drag = 0.01f;
        if (Headlight) Headlight->SetActive(false);
    }
}

bool AIVehicle::PeopleCrossingAhead() const {
    if (!ZebraCrossing::AnyOccupied()) return false;
    const Transform& t = raycastPoint ? *raycastPoint : transform();
    const Vector3 at = t.position(), ahead = t.forward();
    // Samples the road at 0, 2.5 and 5 m ahead, so a crossing already under the car counts as
    // well.
    for (float s : {0.f, kGiveWayReach * 0.5f, kGiveWayReach})
        if (ZebraCrossing* z = ZebraCrossing::At(at + ahead * s, 0.5f); z && z->Occupied())
            return true;
    return false;
}

void AIVehicle::BackUpState(const ProbeResult& r) {
    // The state runs in phases: waitingTime counts down with no acceleration, then stopTimer
    // climbs to 3 under braking while something is still hit, and from 3 on Update drives
    // backwards. A full second without hits ends it, and a new hit restarts that second. The exact
    // comparisons work because MoveTowards lands on its target instead of passing it.
    if (!RearGear) return;
    const float dt = Time::deltaTime;
    if (waitingTime != 0.f) {
        waitingTime = Mathf::MoveTowards(waitingTime, 0.f, dt);
    } else if (r.anyHit) {
        if (stopTimer != 3.f) {
            stopTimer = Mathf::MoveTowards(stopTimer, 3.f, dt);
            AIBrake = true;
        }
        hittingTimer = 0.f;
    } else {
        hittingTimer = Mathf::MoveTowards(hittingTimer, 1.f, dt);
        if (hittingTimer == 1.f) {
            stopTimer = 0.f;
            RearGear = false;
        }
    }
}

void AIVehicle::Update() {
    if (!AIActive) return;
    const float dt = Time::deltaTime;
    // These are rebuilt from nothing each frame, so this has to come before the checks that set
    // them; otherwise one braking cause would hold the car forever.
    AIBrake = false;
    trafficStop = false;
    currentFwdSpeed = forwardSpeed;
    if (raycastSteer != 0.f) raycastSteer = Mathf::SmoothStep(raycastSteer, 0.f, dt * 10.f);

    ProbeResult r;
    Probe(r);
    CheckPlayer();
    if (PeopleCrossingAhead()) AIBrake = true;
    BackUpState(r);

    if (!AIBrake && !RearGear)
        AIAccel = currentFwdSpeed / 50.f;
    else if (stopTimer == 3.f)
        AIAccel = currentFwdSpeed / -100.f;
    else
        AIAccel = 0.f;

    raycastSteer = Mathf::SmoothStep(raycastSteer, (r.leftAvoid + r.rightAvoid) * 50.f, dt * 5.f);
    const float t = steerSpeed / 3.f;
    // Once stopTimer has left 0 the steering is mirrored, because a car backing up must turn its
    // wheels the other way to swing its nose the same way. A target angle of 30 gives 0.5 forward
    // and -0.75 in reverse.
    AISteer = stopTimer == 0.f ? Mathf::SmoothStep(AISteer, targetAngle / 60.f, t)
                               : Mathf::SmoothStep(AISteer, targetAngle / -40.f, t);

    AIControl();

    if (nextNode) {
        Vector3 local = transform().InverseTransformPoint(nextNode->position());
        // The factor turns radians into degrees. A waypoint 5 to the right and 5 ahead gives 45
        // with no lane offset; widthDistance shifts the aim sideways, and the avoidance is added
        // before the clamp to 65 either way.
        targetAngle = std::atan2(local.x + widthDistance, local.z) * 57.29578f + raycastSteer;
        targetAngle = Mathf::Clamp(targetAngle, -65.f, 65.f);
    }
}

bool AIVehicle::HeldAt(const Node* node) const {
    if (!node) return false;
    // Only opposite labels count as facing, so a car marked "NextPoint" passes a node marked
    // "NextPoint" whatever its signal shows.
    const bool facing = (node->nodeState == "NextPoint" && myStatue == "PreviousPoint") ||
                        (node->nodeState == "PreviousPoint" && myStatue == "NextPoint");
    return facing && node->trafficMode != TrafficMode::Go;
}

void AIVehicle::AIControl() {
    Vector3 at = raycastPoint ? raycastPoint->position() : transform().position();
    // A car held at a signal keeps that waypoint until it shows Go, even when
    // it could not stop before coming near the next one: it never runs a red.
    if (nextNode && Vec3::Distance(at, nextNode->position()) < nextNodeDistance &&
        currentNode != nextNode && !HeldAt(NodeOf(currentNode)))
        currentNode = nextNode;
    if (!currentNode) return;

    if (auto junction = currentNode->gameObject()->GetComponent<WaysControl>()) {
        // The car stays on the junction for many frames. waysActive limits the draw to the first
        // of them, and the next ordinary waypoint clears it again.
        if (!waysActive) {
            nextNode = RandomWay(nextNode, junction->ways);
            waysActive = true;
        }
        return;
    }
    nodeComponenet = currentNode->gameObject()->GetComponent<Node>();
    Node* node = nodeComponenet.get();
    widthDistanceRefrash(node);
    if (!node) return;

    if (HeldAt(node)) {
        trafficStop = true;
        AIBrake = true;
    }
    // Left follows the links backwards and Right forwards, while Center leaves nextNode as it is.
    // lastNode is recorded here and not at junctions, so in RandomWay it still names the waypoint
    // the car came from.
    if (wayMove == WayMove::Left) {
        lastNode = currentNode;
        nextNode = node->previousNode;
    } else if (wayMove == WayMove::Right) {
        lastNode = currentNode;
        nextNode = node->nextNode;
    }
    waysActive = false;
}

Ref<Transform> AIVehicle::RandomWay(Ref<Transform> node, int maxWays) {
    Ref<Transform> result = node;
    auto junction =
        currentNode ? currentNode->gameObject()->GetComponent<WaysControl>() : Ref<WaysControl>();
    if (junction && !wayActive) {
        // Every junction offers an exit besides the way in; the bound only
        // keeps broken data from hanging the frame.
        for (int draw = 0; draw < 64; ++draw) {
            if (maxWays == 1) {
                randomWays = 1;
                break;
            }
            // The upper bound is exclusive for whole numbers, so maxWays = 3 draws 1, 2 or 3.
            randomWays = Random::Range(1, maxWays + 1);
            Ref<Transform> way = junction->Way(randomWays);
            // An empty slot or the road the car arrived on is drawn again, which rules out a
            // U-turn.
            if (!way || way == lastNode) continue;
            oneWay = junction->WayMode(randomWays) == 0;
            wayMove = NameNumber(way->gameObject()->name) >= 2 ? WayMove::Left : WayMove::Right;
            result = way;
            if (Node* n = NodeOf(way)) myStatue = n->nodeState;
            break;
        }
    }
    wayActive = false;
    // The nudge makes the stored width differ from the node's, for example 3.9 against 4, so the
    // refresh below does not return early and draws a new lane offset.
    maxWidthDistance -= 0.1f;
    if (lastNode) widthDistanceRefrash(NodeOf(lastNode));
    return result;
}

// The offset is redrawn only when the stored width differs from the node's, otherwise the car
// would weave at each call. One-way roads use both sides of the centre line, two-way roads only
// offsets from 3 upwards, which keeps to one side.
void AIVehicle::widthDistanceRefrash(Node* node) {
    if (!node) return;
    const float w = node->widthDistance;
    if (oneWay) {
        if (maxWidthDistance == w) return;
        maxWidthDistance = w;
        widthDistance = Random::Range(-w, w);
        return;
    }
    minWidthDistance = 3.f;
    if (maxWidthDistance == w) return;
    maxWidthDistance = Mathf::Clamp(w, 3.f, 20.f);
    widthDistance = Random::Range(3.f, maxWidthDistance);
}

void AIVehicle::BlinkHeadlight() {
    if (Headlight) Headlight->SetActive(true);
}
