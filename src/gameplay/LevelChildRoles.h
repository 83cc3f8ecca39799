#pragma once

// The children that the level and bus builders make and the level run finds
// again by position: each role's index among its parent's children. A builder
// creates the children in this order; a reader asks by role, never by number.

// A level group: the parent of a level's start point.
namespace LevelGroupChild {
inline constexpr int StartPoint = 0;
inline constexpr int FirstLeg = 1;     // route arrows from the start to the pick-up
inline constexpr int PickupStop = 2;   // the pick-up's stop group
inline constexpr int SecondLeg = 3;    // route arrows after the pick-up
inline constexpr int SecondTarget = 4; // the second leg's destination marker
inline constexpr int ThirdLeg = 5;     // route arrows after refuelling, where a level has them
inline constexpr int ThirdTarget = 6;  // the third leg's destination marker
} // namespace LevelGroupChild

// A stop group: the parent of a pick-up, fuel or final-stop trigger.
namespace StopGroupChild {
inline constexpr int Trigger = 0;
inline constexpr int People = 1; // hidden after a pick-up or refuel, shown at the finish
} // namespace StopGroupChild

// A player bus: its own children.
namespace BusChild {
inline constexpr int FinishView = 0; // the view switched on at the final stop
inline constexpr int Goods = 1;      // the load, hidden when the chase camera meets an obstacle
} // namespace BusChild

// A player bus's "StopCameras" object: one camera per kind of stop.
namespace StopCameraChild {
inline constexpr int Pick = 0;
inline constexpr int Refill = 1;
inline constexpr int Drop = 2;
} // namespace StopCameraChild

// A traffic car: what a crash with the player's bus shows.
namespace TrafficCarChild {
inline constexpr int CrashMarker = 1;
} // namespace TrafficCarChild

// The City traffic's collision counter (CollisionTraffic's object).
namespace CollisionTrafficChild {
inline constexpr int Burst = 0;      // shown where a car is removed
inline constexpr int CrashBadge = 1; // shown from the sixth removal on
} // namespace CollisionTrafficChild
