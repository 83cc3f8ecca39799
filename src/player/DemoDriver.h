#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "player/DemoFuelDetour.h"
#include <string>
#include <vector>

class GameplayScript;

// Plays a level like a player: holds the engine button, fastens the belt,
// drives the bus along the minimap route by pure pursuit (holding its lane,
// slowing for turns and stops, backing out when stuck), waits through the
// stops and leaves the result screen with the rating prompt closed. Driving
// goes through the same inputs a gamepad feeds.
class DemoDriver : public Behaviour {
    COMPONENT(DemoDriver)
public:
    float cruiseSpeed = 34.f; // km/h on straights (a scene's DemoCruise may say otherwise)
    float turnSpeed = 14.f;   // km/h into a junction turn
    float stopSpeed = 12.f;   // km/h near a stop or checkpoint
    bool pressNextWhenDone = false;
    float nextAfter = 0.f; // seconds the counted result stays on screen before Next

    enum class Phase { Starting, Driving, Held, Results, Done };
    Phase phase() const { return phase_; }
    // The counters of the result screen have finished.
    bool finished() const { return phase_ == Phase::Done; }
    const std::string& status() const { return status_; }

    // Steering in -1..1 that points the bus at a target: pure pursuit.
    static float PursuitSteer(Vector3 position, Vector3 forward, Vector3 target, float wheelbase,
                              float maxSteerDegrees);
    // The point `distance` metres along the polyline past its closest point to `p`.
    static Vector3 LookAhead(const std::vector<Vector3>& line, Vector3 p, float distance);
    // Metres along the polyline to its closest point to `p`.
    static float AlongRoute(const std::vector<Vector3>& line, Vector3 p);
    // Degrees the polyline turns between `from` and `from + span` metres ahead.
    static float TurnAhead(const std::vector<Vector3>& line, Vector3 p, float span);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // One frame at the wheel while the level runs (not at a stop, not on the
    // results); a driver of another kind brings its own.
    virtual void Drive();
    DemoFuelDetour fuelDetour_; // where the level asks for a refuel the minimap does not lead to

private:
    Routine StartLevel();
    void Release();
    void FinishResults();
    Routine PressNextAfter(float seconds);
    Phase phase_ = Phase::Starting;
    Ref<GameplayScript> playing_; // the level being started, read by its waits
    std::string status_ = "starting";
    float stuckTime_ = 0.f;
    float reverseTime_ = 0.f;
    float reverseSteer_ = 0.f;
};
