#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include <vector>

class AIVehicle;
class VehicleControl;

// What a traffic car needs on the motorway, after its driver has decided
// the frame: it rides on the road's grade (the height between the waypoints
// it drives between, and their slope), keeps a gap to the car or bus ahead
// that grows with speed (easing off to the speed ahead, braking when the
// gap closes too fast), so it never runs into the one ahead, and keeps to
// the speed limit of the path its waypoint is on. Coming off a slip road onto
// a faster path it gives way to a car that would reach the merge at about
// the same time. Backing out of a jam, it stops short of what is behind.
// A junction square is entered from one approach at a time: a car claims the
// square at its edge waypoint (after the signal lets it go) only while no car
// that came in from another approach is still in it, and the car that has
// waited longest at the square goes first, so every approach gets its turn.
class MotorwayCar : public Behaviour {
    COMPONENT(MotorwayCar)
public:
    float rideHeight = 0.5f; // the car's origin above the road
    float nodeHeight = 1.f;  // waypoints above the road
    float standstillGap =
        12.f;             // metres to what is ahead when stopped (beyond the driver's own probes)
    float timeGap = 1.3f; // seconds of headway at speed
    float comfortDecel = 3.f; // metres per second squared it prefers to brake at
    LayerMask ahead = LayerMask::Nothing();

    int ExecutionOrder() const override { return 10; } // after the driver

    // The gap rule alone: what to do `distance` metres behind something
    // moving at `otherSpeed`, at `speed` (metres per second). Returns the
    // highest throttle allowed (a fraction of top speed) or -1 to brake.
    float GapRule(float speed, float distance, float otherSpeed, float topSpeed) const;

    // The gap rule for stopping with the nose at `point` (a signal's or a
    // junction square's edge waypoint), as behind a standing car there.
    float StopAtRule(Vector3 point, float speed, float topSpeed) const;

    static constexpr float kBackClearance = 5.f; // metres kept behind while backing out
    static constexpr float kMergeWindow = 1.6f;  // seconds either side of a lane car's arrival
    static constexpr float kSquareMargin = 4.f;  // metres past a square's edge a claim lasts
    static constexpr float kTurnAfter = 2.f;     // seconds of extra waiting that wins the next turn

protected:
    void Start() override;
    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FollowGrade();
    void KeepGap();
    // Whether to wait before merging onto the path of the next waypoint.
    bool GiveWay() const;
    float SecondsTo(Vector3 point) const;
    // A car in our path within a car length plus our braking distance (or,
    // `backing`, plus kBackClearance behind): one our probes along the centre
    // line miss (turned across us at a corner, or already under our nose).
    bool CarInPath(bool backing) const;
    // Keeps the junction-square claim up to date; false when the car must
    // stop at the square's edge (`edge`, ahead) for now.
    bool ClaimSquare(Ref<Transform>& edge);
    // The square the car drives into next and its edge waypoint, if any.
    bool SquareAhead(Ref<Transform>& square, Ref<Transform>& edge) const;
    static std::vector<Ref<MotorwayCar>> cars_; // the ones enabled, for merges
    Ref<AIVehicle> driver_;
    Ref<VehicleControl> drive_;
    float limit_ = 1e9f;
    Ref<Transform> square_, from_; // the claimed square and the edge we came in by
    Ref<Transform> waitingAt_;     // the square we wait to enter
    float waited_ = 0.f;
};
