#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include <vector>

class GameplayScript;

// The demo driver's way to a level's fuel stop. The minimap leads to the
// leg's target, which in most levels is the final stop: a fuel stop off the
// main road (a motorway's service area) is passed by. Once the pick-up is
// done and while the fuel stop still waits, this gives the road route to the
// fuel stop instead.
class DemoFuelDetour {
public:
    // The route's points are kept from route to route: made with the driver,
    // not in a frame.
    DemoFuelDetour() { line_.reserve(4096); }
    // The line to drive, or null when the minimap's route is the one.
    const std::vector<Vector3>* Route(const GameplayScript& gs, Vector3 bus);
    // Looks the level's stops up once, before driving (so no driving frame does).
    void FindStops(const GameplayScript& gs);

private:
    void Look(GameObject* g);
    bool looked_ = false;
    Ref<GameObject> fuel_, pickUp_; // the level's trigger volumes
    std::vector<Vector3> line_;
    float sinceRoute_ = 0.f;
};
