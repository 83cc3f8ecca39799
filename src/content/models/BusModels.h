#pragma once
#include "platform/core/Math.h"
#include <string>

class GameObject;

// The seven buses of the garage as models, shared by the garage and the
// levels. Each stands on y = 0 facing +Z, its middle at the origin.
namespace BusModels {
enum class Kind { LowFloor, Electric, School, Coach, DoubleDecker, Trekker, Articulated };

struct Look {
    Kind kind;
    Color paint, trim, roof;
    float length, height;
};
// The look of garage bus `index`: its shape and trim by index, its livery
// and length from the bus catalogue (an index out of range gets bus 0's).
Look ForIndex(int index);

// The model: a root named `name` with, in order, "Body" (painted shell),
// "Trim", "Windows" (glazing), "Details" (bumpers, mirrors, roof kit),
// "Destination", "Doors" (door leaves that a BusDoors component slides),
// "Lights" (headlamps, tail lamps and the headlight beams: on with the low
// beam), "BrakeLights", "ReverseLights", "LeftIndicators", "RightIndicators"
// (each starts off), "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR" (centred
// on their hubs, axles along X) and, on long buses, "Wheel_Tag" axles.
// Axles sit where the bus physics puts them: 22% of the length from the
// front, 27% from the back.
GameObject* Build(const Look& look, const std::string& name, GameObject* parent = nullptr);
// The wheel radius of every bus.
inline constexpr float kWheelRadius = 0.5f;
} // namespace BusModels
