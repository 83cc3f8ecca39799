#pragma once
#include "platform/vehicle/DriverInput.h"
#include "player/DemoDriver.h"
#include <deque>

// A first-time player at the keyboard: starts the level as the demo driver
// does (the engine button held, the belt tapped), then drives with W/A/S/D
// alone, fed in as the keyboard feeds a bus's wheel. It sees the world 0.3 s
// late and reads the route no further than the minimap shows it, so a level it
// finishes in time is one a player new to the game can finish by hand.
class NewcomerDriver : public DemoDriver {
    COMPONENT(NewcomerDriver)
public:
    static constexpr float ReactionTime = 0.3f; // seconds between seeing and pressing
    float minimapRadius = 160.f;                // metres of route the minimap shows around the bus
    float newcomerCruise = 30.f;                // km/h on straights
    float newcomerTurn = 12.f;                  // km/h into a junction turn

    // The route as far as the minimap shows it from `p`: the stretch from the
    // point closest to `p` until it first leaves the circle of `radius`.
    static std::vector<Vector3> Visible(const std::vector<Vector3>& route, Vector3 p, float radius);

protected:
    void Update() override;
    void OnDisable() override;
    void Drive() override;

private:
    // What the driver saw at one moment.
    struct Glimpse {
        float time = -1.f;
        Vector3 position{0.f}, forward{0.f, 0.f, 1.f};
        float speed = 0.f;
    };
    Glimpse Seen(const Glimpse& now);
    // Where the bus is by now, run on from `eye` as it was turning then.
    Glimpse Guess(const Glimpse& eye) const;
    // The steering key for this frame that, tapped or held, gives about `aim`.
    int Tap(float aim);
    static constexpr float TapPeriod = 0.25f; // seconds from one tap to the next
    void Keys(int steer, bool throttle, bool brake);
    std::deque<Glimpse> seen_; // the last ReactionTime of glimpses, the oldest first
    Glimpse before_;           // the one before the oldest
    int steerKey_ = 0;         // the steering key held: -1 A, 0 none, 1 D
    float tapClock_ = 0.f, heldFor_ = 0.f;
    float stuckTime_ = 0.f;
    float reverseTime_ = 0.f;
    int reverseKey_ = 0;
    int backOutSide_ = 1;
};
