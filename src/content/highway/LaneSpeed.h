#pragma once
#include "platform/core/Component.h"

// The speed limit of a traffic path (on the VehiclePath's object), in metres
// per second: what MotorwayCar lets a car drive while its waypoint is on it.
class LaneSpeed : public Behaviour {
    COMPONENT(LaneSpeed)
public:
    float limit = 13.f;
};
