#pragma once
#include "platform/core/Component.h"

// The speed limit of a traffic path (on the VehiclePath's object), in metres
// per second: what MotorwayCar lets a car drive while its waypoint is on it.
// On a junction square's object: the speed into and across the square.
class LaneSpeed : public Behaviour {
    COMPONENT(LaneSpeed)
public:
    float limit = 13.f;
    float square = 0.f; // on a junction square: its half size in metres, 0 elsewhere
};
