#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "traffic/TrafficEnums.h"
#include <array>
#include <string>

class AudioSource;
class BoxCollider;
class Node;
class Rigidbody;
class VehicleControl;
class WaysControl;

// The traffic driver. Every frame it probes the road with six rays, slows,
// swerves, waits or backs up for what it sees, brakes near the player's
// bus, holds at signal nodes that are not Go, and steers at the next
// waypoint plus a lateral offset inside the lane; it gives way to people on
// a zebra crossing just ahead. Waiting before it backs up, it stands on the
// brake; backing up, it looks behind and stops short of what is there. Of
// two cars nose to nose the newer backs off while the older holds, unless
// the newer cannot; converging with a moving car that is further on, it
// gives way. A car going its way that a side probe sees it follows rather
// than steers round. VehicleControl turns AIAccel / AISteer / AIBrake into motion.
//
// A car at rest that only waits sleeps: it skips its probes and its drive
// until what holds it can have changed. Waiting out its back-up timer it
// wakes when the timer ends; braking before it backs up, when the stop timer
// ends or something moves in its probes' reach; held at a signal or queued
// behind a held car, when something moves in its probes' reach or the car it
// queues behind changes; backing up with something behind it and ahead, when
// something moves in its probes' or its rear probe's reach. Any wakes when its waypoint's signal
// changes, when the player's bus comes within the braking distance, or when it is moved.
class AIVehicle final : public Behaviour {
    COMPONENT(AIVehicle)
public:
    VehicleStatus vehicleStatus = VehicleStatus::Player;
    float forwardSpeed = 1.f;
    float steerSpeed = 1.f;
    float nextNodeDistance = 10.f;
    float rayCastLentgh = 1.f;
    float rayCastBackLentgh = 1.f;
    float rayCastAngle = 1.f;
    bool drawGozmos = true;
    Ref<Transform> raycastPoint;
    LayerMask layerMask = LayerMask::Nothing();
    Ref<AudioSource> horn;
    Ref<GameObject> Headlight;
    Ref<Transform> currentNode, nextNode;
    WayMove wayMove = WayMove::Center;
    std::string myStatue;

    float AIAccel = 0.f;
    float AISteer = 0.f;
    bool AIBrake = false;
    bool trafficStop = false;
    float vehicleSpeed = 0.f;
    bool AIActive = false;
    Ref<Transform> lastNode;
    bool oneWay = false;
    float widthDistance = 0.f;
    float minWidthDistance = 0.f, maxWidthDistance = 0.f;
    float currentFwdSpeed = 0.f;
    float raycastSteer = 0.f;
    float targetAngle = 0.f;
    float waitingTime = 0.f;
    float stopTimer = 0.f;
    float hittingTimer = 0.f;
    bool RearGear = false;
    bool rearBlocked = false; // backing up with something close behind: it stands
    bool wayActive = false, waysActive = false;
    int randomWays = 0;
    Ref<Transform> player;
    Ref<Node> nodeComponenet;
    // The indicator it shows (CarLamps blinks it): -1 left, 1 right, 0 none.
    // Lit from the moment it draws its exit at a junction (nextNodeDistance
    // short of the junction's middle) until it is out on the exit.
    int indicating = 0;
    // Which way a car coming from `from` to `junction` turns to reach
    // `exit`: -1 left, 1 right, 0 on (less than 20 degrees off straight).
    static int TurnSide(Vector3 from, Vector3 junction, Vector3 exit);

    // How a car its probes hit meets it. Hold: nose to nose with a lower
    // ranked car that can back off, it stands where it would have backed up
    // itself. GiveWay: converging with a moving car that is further on towards
    // this car's path than this car is towards its, it brakes.
    enum class Meeting { None, Hold, GiveWay };
    // What the probes of one tick found so far.
    struct ProbeResult {
        float leftAvoid = 0.f, rightAvoid = 0.f;
        bool anyHit = false;
        const AIVehicle* queuedBehind = nullptr; // the held car whose brake it took
        const AIVehicle* met = nullptr;          // the last car hit, and how it meets this one
        Meeting meeting = Meeting::None;
    };
    static constexpr int kProbeCount = 6;
    static constexpr float kPlayerBrakeDistance = 5.f;
    static constexpr float kGiveWayReach = 5.f; // metres ahead of the probe origin
    // Metres a reversing car keeps clear behind its tail: more than it needs
    // to stop from full reverse.
    static constexpr float kRearReach = 2.5f;
    static constexpr float kRearHalfWidth = 0.8f; // its rear probes' spread without a hull
    using Probes = std::array<Physics::RayProbe, kProbeCount>;
    // Probe k's start (local x of raycastPoint), direction and reach.
    void ProbeRay(int k, float& startX, Vector3& direction, float& length) const;
    // Casts the six probes from raycastPoint on layerMask, all in one query,
    // past the car's own body and volumes.
    void CastProbes(Probes& probes) const;
    // The rule of probe k for a hit at `distance`; `hitCar` is the driver on
    // the hit object's root, if any.
    void ProbeHit(int k, float distance, const AIVehicle* hitCar, ProbeResult& r);

    Meeting MeetingWith(const AIVehicle* other) const;
    // A stable order of cars, for who backs off nose to nose: the newer car
    // gives way.
    bool Outranks(const AIVehicle& other) const;
    static constexpr float kMovingSpeed = 2.7f; // vehicleSpeed of 1 unit per second
    // Cosine of the largest angle between two cars' headings at which a side
    // probe's car counts as going this car's way: it is followed, not
    // steered round.
    static constexpr float kSameWay = 0.7f;

    // The traffic car an object belongs to (the object with the driver up
    // its chain), or the object itself.
    static GameObject* CarOf(GameObject* part);

    void AIControl();
    // Whether `node` holds this car: a signal waypoint it faces, not on Go.
    bool HeldAt(const Node* node) const;
    Ref<Transform> RandomWay(Ref<Transform> node, int maxWays);
    void widthDistanceRefrash(Node* node);
    void BlinkHeadlight();
    // Someone is on a zebra crossing the car is on or about to drive onto.
    bool PeopleCrossingAhead() const;
    bool Asleep() const { return rest_.asleep; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // What the car saw when it fell asleep, to tell when to wake.
    struct Rest {
        bool asleep = false;
        // Waiting out waitingTime, braking while the stop timer rises to 3
        // (still seeing what blocks it), or held / queued with no timer.
        enum class Timer { None, Waiting, Braking } timer = Timer::None;
        float skipped = 0.f; // seconds of frames slept through
        uint64_t motionMark = 0;
        Vector3 reachLo{0, 0, 0}, reachHi{0, 0, 0}; // the probes' box
        Vector3 at{0, 0, 0};                        // the probe origin
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Ref<Node> signal; // the current waypoint, and its mode then
        TrafficMode mode = TrafficMode::Go;
        bool queued = false; // behind `ahead`, with its flags then
        Ref<AIVehicle> ahead;
        bool aheadStop = false, aheadBrake = false;
    };
    void Probe(ProbeResult& r);
    // Where the probes start: raycastPoint, or the car itself without one.
    Vector3 ProbeOrigin() const;
    // Whether the player's bus is within the braking distance of `at`, the
    // probe origin.
    bool CheckPlayer(Vector3 at);
    void AIControl(Vector3 at); // AIControl with the probe origin at hand
    void BackUpState(const ProbeResult& r);
    // The rear probe: short rays straight back past the tail, cast only
    // while reversing; their reach joins the probes' box.
    bool SomethingBehind();
    // Where to steer, in the car's ground plane (x right, y ahead): the next
    // waypoint moved widthDistance to the right of the road leading to it.
    Vector2 LaneTarget(const Transform& next) const;
    // Whether, on a two-way street, it is further right of the road to
    // `next` than its lane's widest offset and kLaneSlack.
    bool AtLaneEdge(const Transform& next) const;
    static constexpr float kLaneSlack = 0.5f;
    // The components of the current waypoint, looked up once per waypoint.
    void LookUpCurrentNode();
    // Sleeps when the frame left the car at rest with nothing to do but wait.
    void SleepIfResting(const ProbeResult& r, bool routeChanged, bool playerNear, bool peopleAhead);
    bool StaysAsleep() const;
    void Wake();
    // Keeps the indicator: lit for the side of the exit it takes while it
    // is in a junction.
    void Indicate();
    int turningSide_ = 0; // the side of the exit it is on its way to in a junction
    Ref<Rigidbody> body_;
    Ref<BoxCollider> hull_;
    uint64_t startFrame_ = 0; // when and where it started, for its rank
    Vector3 startAt_{0, 0, 0};
    Ref<VehicleControl> drive_;
    Ref<Transform> lookedUp_;
    Ref<WaysControl> currentJunction_;
    Ref<Node> currentNodeComponent_;
    Rest rest_;
};
