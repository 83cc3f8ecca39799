#pragma once
#include <cstdint>

// The traffic enumerations; values are stored as 32-bit integers.
enum class VehicleStatus : int32_t { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };
// Which link of a node leads on: Right follows nextNode, Left previousNode,
// Center neither.
enum class WayMove : int32_t { Center = 1, Right = 2, Left = 3 };
enum class TrafficMode : int32_t { Go = 1, Wait = 2, Stop = 3 };
