#include "traffic/AIVehicle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/AIContoller.h"
#include "traffic/Node.h"
#include "traffic/VehicleControl.h"
#include "traffic/WaysControl.h"
#include "traffic/ZebraCrossing.h"
#include <cmath>
#include <tuple>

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

// The same object, told from the handles alone (nothing looked up).
template <class T> bool SameHandle(const Ref<T>& a, const Ref<T>& b) {
    return a.RawSlot() == b.RawSlot() && a.RawGeneration() == b.RawGeneration();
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
    hull_ = GetComponent<BoxCollider>();
    startFrame_ = Time::frameCount;
    startAt_ = transform().position();
    drive_ = GetComponent<VehicleControl>();
    if (vehicleStatus == VehicleStatus::AI) {
        AIActive = true;
        if (Node* n = NodeOf(currentNode); n && n->mode == "OnWay") oneWay = true;
    } else {
        AIActive = false;
    }
}

// Put away (or pooled) and brought back elsewhere, it starts awake.
void AIVehicle::OnDisable() {
    rest_ = {};
    turningSide_ = indicating = 0;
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

bool AIVehicle::Outranks(const AIVehicle& other) const {
    // The one on the road longer; of two placed in one frame, the one placed
    // further along x, then z. Game state only, so every run ranks alike.
    auto rank = [](const AIVehicle& c) {
        return std::tuple(-int64_t(c.startFrame_), c.startAt_.x, c.startAt_.z);
    };
    return rank(*this) > rank(other);
}

AIVehicle::Meeting AIVehicle::MeetingWith(const AIVehicle* other) const {
    if (!other || other == this || !other->AIActive) return Meeting::None;
    const Transform &me = transform(), &it = other->transform();
    const float facing = glm::dot(me.forward(), it.forward());
    // Nose to nose: the lower ranked backs off, the other holds for it, unless
    // it cannot back off.
    if (facing < -0.5f)
        return Outranks(*other) && !other->rearBlocked ? Meeting::Hold : Meeting::None;
    // Driving alongside or after it, or it is standing: the usual probes' rules.
    if (facing > 0.97f || other->vehicleSpeed < kMovingSpeed) return Meeting::None;
    // Converging: the one further on towards the other's path goes first.
    const Vector3 d = it.position() - me.position();
    const float itsLead = glm::dot(d, me.forward()), myLead = -glm::dot(d, it.forward());
    if (itsLead > myLead || (itsLead == myLead && !Outranks(*other))) return Meeting::GiveWay;
    return Meeting::None;
}

void AIVehicle::ProbeHit(int k, float d, const AIVehicle* hitCar, ProbeResult& r) {
    // How the car hit meets this one, worked out only when it matters (about
    // to back up, or the car hit is moving) and once for all probes hitting it.
    auto meeting = [&] {
        if (hitCar != r.met) r.met = hitCar, r.meeting = MeetingWith(hitCar);
        return r.meeting;
    };
    auto startWaiting = [&](float lo, float hi) {
        // Holding for a car that backs off: no back-up of its own.
        if (hitCar && meeting() == Meeting::Hold) {
            AIBrake = true;
            return;
        }
        if (waitingTime == 0.f && !RearGear) {
            waitingTime = Random::Range(lo, hi);
            if (horn) horn->Play();
        }
        RearGear = true;
    };
    // Queue behind a car held by a signal, unless it faces the other way.
    if (hitCar && hitCar != this && hitCar->trafficStop &&
        std::fabs(glm::dot(hitCar->transform().rotation(), transform().rotation())) > 0.5f) {
        AIBrake = hitCar->AIBrake;
        r.queuedBehind = hitCar;
    }
    r.anyHit = true;
    // A car going its way that a side probe sees is in its lane, not
    // something to steer round, back off from or give way to: it keeps
    // behind it, braking unless that car pulls away. Steering round it drew
    // the car alongside, into its flank.
    if (k != 1 && k != 4 && hitCar && hitCar != this &&
        glm::dot(transform().forward(), hitCar->transform().forward()) > kSameWay) {
        if (vehicleSpeed >= hitCar->vehicleSpeed) AIBrake = true;
        return;
    }
    switch (k) {
    case 0:
    case 3:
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
    if (hitCar && hitCar->vehicleSpeed >= kMovingSpeed && meeting() == Meeting::GiveWay)
        AIBrake = true;
}

void AIVehicle::CastProbes(Probes& probes) const {
    // The probe origin's pose, worked out once for all six.
    const Transform& point = *raycastPoint;
    const Matrix4 toWorld = point.localToWorldMatrix();
    const Quaternion turn = point.rotation();
    for (int k = 0; k < kProbeCount; ++k) {
        float startX, length;
        Vector3 dir;
        ProbeRay(k, startX, dir, length);
        Physics::RayProbe& p = probes[size_t(k)];
        p.origin = Vector3(toWorld * Vector4(startX, 0.f, 0.f, 1.f));
        p.direction = glm::normalize(turn * dir);
        p.maxDistance = length; // a reach of 0 or less sees nothing
    }
    // Its own volumes are never in its way.
    Physics::RaycastEach(probes, layerMask, body_.get());
}

void AIVehicle::Probe(ProbeResult& r) {
    if (!raycastPoint) return;
    // One buffer for every car: each fills it and reads it within its own
    // update, and it is not cleared for each.
    static Probes probes;
    CastProbes(probes);
    // The box the probes reach, for the sleep's motion test.
    Vector3 lo(Physics::Infinity), hi(-Physics::Infinity);
    for (const Physics::RayProbe& p : probes) {
        const Vector3 end = p.origin + p.direction * std::max(p.maxDistance, 0.f);
        lo = glm::min(lo, glm::min(p.origin, end));
        hi = glm::max(hi, glm::max(p.origin, end));
    }
    rest_.reachLo = lo;
    rest_.reachHi = hi;
    // Probes often hit the same car: its driver is looked up once.
    const GameObject* lastRoot = nullptr;
    const AIVehicle* lastDriver = nullptr;
    for (int k = 0; k < kProbeCount; ++k) {
        const Physics::RayProbe& p = probes[size_t(k)];
        if (!p.hit) continue;
        const AIVehicle* other = nullptr;
        if (Collider* c = p.result.collider.get()) {
            GameObject* root = RootOf(c->gameObject());
            if (root != lastRoot) {
                lastRoot = root;
                lastDriver = root->GetComponent<AIVehicle>().get();
            }
            other = lastDriver;
        }
        ProbeHit(k, p.result.distance, other, r);
    }
}

Vector3 AIVehicle::ProbeOrigin() const {
    const Transform* point = raycastPoint.get();
    return point ? point->position() : transform().position();
}

bool AIVehicle::SomethingBehind() {
    const Transform* point = raycastPoint.get();
    if (!point) return false;
    const Transform& me = transform();
    // Two rays along its sides, from its middle at the probes' height, past
    // its own body and volumes, to kRearReach behind its tail: a car behind
    // it at a slant shows its corner to one of them.
    const Vector3 at = me.InverseTransformPoint(point->position());
    float halfWidth = kRearHalfWidth, tail = std::abs(at.z);
    if (const BoxCollider* hull = hull_.get()) {
        halfWidth = hull->size.x * 0.5f - 0.1f;
        tail = hull->size.z * 0.5f - hull->center.z;
    }
    std::array<Physics::RayProbe, 2> rays;
    for (size_t i = 0; i < rays.size(); ++i) {
        rays[i].origin = me.TransformPoint(Vector3(i ? halfWidth : -halfWidth, at.y, 0.f));
        rays[i].direction = -me.forward();
        rays[i].maxDistance = tail + kRearReach;
    }
    Physics::RaycastEach(rays, layerMask, body_.get());
    // Their reach joins the probes' box, for the sleep's motion test.
    for (const Physics::RayProbe& p : rays) {
        const Vector3 end = p.origin + p.direction * p.maxDistance;
        rest_.reachLo = glm::min(rest_.reachLo, glm::min(p.origin, end));
        rest_.reachHi = glm::max(rest_.reachHi, glm::max(p.origin, end));
    }
    return rays[0].hit || rays[1].hit;
}

bool AIVehicle::CheckPlayer(Vector3 at) {
    rest_.at = at;
    Rigidbody* body = body_.get();
    if (const Transform* bus = player.get();
        bus && Vec3::Distance(at, bus->position()) <= kPlayerBrakeDistance) {
        AIBrake = true;
        if (body) body->drag = 2.f;
        BlinkHeadlight();
        return true;
    }
    if (body) body->drag = 0.01f;
    if (GameObject* lights = Headlight.get()) lights->SetActive(false);
    return false;
}

bool AIVehicle::PeopleCrossingAhead() const {
    if (!ZebraCrossing::AnyOccupied()) return false;
    const Transform& t = raycastPoint ? *raycastPoint : transform();
    const Vector3 at = t.position(), ahead = t.forward();
    for (float s : {0.f, kGiveWayReach * 0.5f, kGiveWayReach})
        if (ZebraCrossing::OccupiedAt(at + ahead * s, 0.5f)) return true;
    return false;
}

void AIVehicle::BackUpState(const ProbeResult& r) {
    if (!RearGear) return;
    const float dt = Time::deltaTime;
    if (waitingTime != 0.f) {
        waitingTime = Mathf::MoveTowards(waitingTime, 0.f, dt);
        // It waits standing, not rolling on into what it saw.
        if (waitingTime != 0.f) AIBrake = true;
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
    if (rest_.asleep) {
        if (StaysAsleep()) {
            rest_.skipped += dt;
            return;
        }
        Wake();
    }
    AIBrake = false;
    trafficStop = false;
    currentFwdSpeed = forwardSpeed;
    if (raycastSteer != 0.f) raycastSteer = Mathf::SmoothStep(raycastSteer, 0.f, dt * 10.f);

    ProbeResult r;
    Probe(r);
    // Nothing moves the car in its own update: its probe origin is read once.
    const Vector3 origin = ProbeOrigin();
    const bool playerNear = CheckPlayer(origin);
    const bool peopleAhead = PeopleCrossingAhead();
    if (peopleAhead) AIBrake = true;
    BackUpState(r);
    // Only a reversing car looks behind.
    rearBlocked = RearGear && stopTimer == 3.f && SomethingBehind();
    if (rearBlocked) AIBrake = true;

    if (!AIBrake && !RearGear)
        AIAccel = currentFwdSpeed / 50.f;
    else if (stopTimer == 3.f && !rearBlocked)
        AIAccel = currentFwdSpeed / -100.f;
    else
        AIAccel = 0.f;

    raycastSteer = Mathf::SmoothStep(raycastSteer, (r.leftAvoid + r.rightAvoid) * 50.f, dt * 5.f);
    const float t = steerSpeed / 3.f;
    AISteer = stopTimer == 0.f ? Mathf::SmoothStep(AISteer, targetAngle / 60.f, t)
                               : Mathf::SmoothStep(AISteer, targetAngle / -40.f, t);

    const Ref<Transform> wasCurrent = currentNode, wasNext = nextNode;
    AIControl(origin);
    const bool routeChanged =
        !SameHandle(currentNode, wasCurrent) || !SameHandle(nextNode, wasNext);

    Indicate();
    if (const Transform* next = nextNode.get()) {
        const Vector2 aim = LaneTarget(*next);
        // Steering round something never takes it out past its lane's
        // outer edge, up onto the kerb.
        const float avoid = raycastSteer > 0.f && AtLaneEdge(*next) ? 0.f : raycastSteer;
        targetAngle = std::atan2(aim.x, aim.y) * 57.29578f + avoid;
        targetAngle = Mathf::Clamp(targetAngle, -65.f, 65.f);
    }
    SleepIfResting(r, routeChanged, playerNear, peopleAhead);
}

Vector2 AIVehicle::LaneTarget(const Transform& next) const {
    const Transform& me = transform();
    // The lane's side is taken square to the road from the current waypoint
    // to the next, not to the car: through a bend the car's own right points
    // across the centre line, and the offset then drew it into oncoming cars.
    const Vector3 at = next.position();
    if (const Transform* from = currentNode.get(); from && from != &next) {
        const Vector3 way = at - from->position();
        if (const float len = std::hypot(way.x, way.z); len > 1e-3f) {
            const Vector3 local =
                me.InverseTransformPoint(at + Vector3(way.z, 0.f, -way.x) * (widthDistance / len));
            return Vector2(local.x, local.z);
        }
    }
    const Vector3 local = me.InverseTransformPoint(at);
    return Vector2(local.x + widthDistance, local.z);
}

bool AIVehicle::AtLaneEdge(const Transform& next) const {
    // On a two-way street: its right is the kerb. (On one-way roads,
    // motorway lanes, the lane beside may be where it has to go.)
    const Transform* from = currentNode.get();
    if (oneWay || !from || from == &next) return false;
    const Vector3 a = from->position(), way = next.position() - a;
    const float len = std::hypot(way.x, way.z);
    if (len < 1e-3f) return false;
    const Vector3 d = transform().position() - a;
    const float right = (d.x * way.z - d.z * way.x) / len;
    return right > std::max(widthDistance, maxWidthDistance) + kLaneSlack;
}

void AIVehicle::SleepIfResting(const ProbeResult& r, bool routeChanged, bool playerNear,
                               bool peopleAhead) {
    // At rest: stopped, and the next drive step keeps it so.
    const VehicleControl* drive = drive_.get();
    if (!drive || drive->speed != 0.f || vehicleStatus != VehicleStatus::AI || !raycastPoint)
        return;
    if (!AIBrake && AIAccel != 0.f) return;
    // What changes by itself each frame keeps it awake: a new waypoint, the
    // player close by (headlights), people on the crossing ahead.
    if (routeChanged || playerNear || peopleAhead) return;
    // Waiting out the back-up timer: no throttle, whatever the probes see,
    // until it ends (a wait always starts with the stop timer at 0).
    const bool waiting = RearGear && waitingTime > 0.f && stopTimer == 0.f;
    // Blocked after the wait: braking while the stop timer rises, as long as
    // the probes see the same.
    const bool braking = RearGear && waitingTime == 0.f && r.anyHit && stopTimer < 3.f && AIBrake;
    // Held at a signal, or braking with the held car ahead: still while the
    // probes see the same.
    const bool held = !RearGear && AIBrake && (trafficStop || r.queuedBehind);
    // Backing up, blocked behind and ahead: still while the probes and the
    // rear probe see the same.
    const bool boxedIn = rearBlocked && r.anyHit;
    if (!waiting && !braking && !held && !boxedIn) return;
    Rest& s = rest_;
    s.asleep = true;
    if (Rigidbody* b = body_.get()) b->Sleep(); // the physics stops checking it too
    s.timer = waiting ? Rest::Timer::Waiting : braking ? Rest::Timer::Braking : Rest::Timer::None;
    s.skipped = 0.f;
    s.motionMark = Physics::MotionMark();
    s.position = transform().localPosition();
    s.rotation = transform().localRotation();
    s.signal = currentNodeComponent_;
    s.mode = currentNodeComponent_ ? currentNodeComponent_->trafficMode : TrafficMode::Go;
    s.queued = r.queuedBehind != nullptr;
    s.ahead = Ref<AIVehicle>(r.queuedBehind);
    s.aheadStop = r.queuedBehind && r.queuedBehind->trafficStop;
    s.aheadBrake = r.queuedBehind && r.queuedBehind->AIBrake;
}

bool AIVehicle::StaysAsleep() const {
    // Cheapest tests first: a sleeping car asks every frame.
    const Rest& s = rest_;
    const float until = s.skipped + Time::deltaTime;
    if (s.timer == Rest::Timer::Waiting && until >= waitingTime) return false;
    if (s.timer == Rest::Timer::Braking && until >= 3.f - stopTimer) return false;
    if (vehicleStatus != VehicleStatus::AI) return false;
    const Transform& t = transform();
    if (t.localPosition() != s.position || t.localRotation() != s.rotation) return false;
    // Given another waypoint (same handle: same object, nothing to look up).
    if (!SameHandle(currentNode, lookedUp_)) return false;
    if (const Node* n = s.signal.get(); n && n->trafficMode != s.mode) return false;
    if (const Transform* p = player.get();
        p && Vec3::Distance(s.at, p->position()) <= kPlayerBrakeDistance)
        return false;
    if (s.timer == Rest::Timer::Waiting) return true; // the probes do not matter meanwhile
    if (s.queued) {                                   // the car ahead still there and still held
        const AIVehicle* a = s.ahead.get();
        if (!a || a->trafficStop != s.aheadStop || a->AIBrake != s.aheadBrake) return false;
    }
    return !Physics::MovedSince(s.reachLo, s.reachHi, s.motionMark);
}

// The frames slept through ran their timer down.
void AIVehicle::Wake() {
    if (rest_.timer == Rest::Timer::Waiting)
        waitingTime = Mathf::MoveTowards(waitingTime, 0.f, rest_.skipped);
    else if (rest_.timer == Rest::Timer::Braking)
        stopTimer = Mathf::MoveTowards(stopTimer, 3.f, rest_.skipped);
    rest_.asleep = false;
    if (Rigidbody* b = body_.get()) b->WakeUp();
    rest_.ahead = {};
    rest_.signal = {};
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
    AIControl(ProbeOrigin());
}

void AIVehicle::AIControl(Vector3 at) {
    // A car held at a signal keeps that waypoint until it shows Go, even when
    // it could not stop before coming near the next one: it never runs a red.
    if (const Transform* next = nextNode.get();
        next && Vec3::Distance(at, next->position()) < nextNodeDistance &&
        currentNode != nextNode && !HeldAt(NodeOf(currentNode))) {
        // The waypoint it leaves is where it came from, even when it never
        // took that waypoint's step: a car placed on a road's end waypoint
        // reaches the junction on its first tick, and without its way in
        // the junction could send it straight back out by it, a U-turn
        // across the square into the cars passing through.
        if (NodeOf(currentNode)) lastNode = currentNode;
        currentNode = nextNode;
    }
    if (!currentNode) return;
    LookUpCurrentNode();

    if (WaysControl* junction = currentJunction_.get()) {
        if (!waysActive) {
            nextNode = RandomWay(nextNode, junction->ways);
            waysActive = true;
        }
        return;
    }
    nodeComponenet = currentNodeComponent_;
    Node* node = nodeComponenet.get();
    widthDistanceRefrash(node);
    if (!node) return;

    if (HeldAt(node)) {
        trafficStop = true;
        AIBrake = true;
    }
    if (wayMove == WayMove::Left) {
        lastNode = currentNode;
        nextNode = node->previousNode;
    } else if (wayMove == WayMove::Right) {
        lastNode = currentNode;
        nextNode = node->nextNode;
    }
    waysActive = false;
}

void AIVehicle::LookUpCurrentNode() {
    if (lookedUp_ == currentNode && lookedUp_) return;
    lookedUp_ = currentNode;
    GameObject* g = currentNode ? currentNode->gameObject() : nullptr;
    currentJunction_ = g ? g->GetComponent<WaysControl>() : Ref<WaysControl>();
    currentNodeComponent_ = g ? g->GetComponent<Node>() : Ref<Node>();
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
            randomWays = Random::Range(1, maxWays + 1);
            Ref<Transform> way = junction->Way(randomWays);
            if (!way || way == lastNode) continue;
            oneWay = junction->WayMode(randomWays) == 0;
            wayMove = NameNumber(way->gameObject()->name) >= 2 ? WayMove::Left : WayMove::Right;
            result = way;
            if (Node* n = NodeOf(way)) myStatue = n->nodeState;
            break;
        }
        turningSide_ =
            lastNode && result != node
                ? TurnSide(lastNode->position(), currentNode->position(), result->position())
                : 0;
    }
    wayActive = false;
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
