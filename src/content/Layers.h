#pragma once

// The physics and rendering layers the game's objects are put on. Ray probes
// and the layer-collision matrix use these numbers; keep them in one place.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Road = 8;     // the drivable surface: road strips and junction squares
inline constexpr int Building = 9; // building volumes
inline constexpr int Player = 10;  // the player's bus
inline constexpr int Traffic = 11; // traffic cars
inline constexpr int Pedestrian = 12;
inline constexpr int Trigger = 13;      // mission and zone triggers
inline constexpr int Waypoint = 14;     // traffic waypoints: found by queries, collide with nothing
inline constexpr int CameraVolume = 15; // the chase camera's see-through volume
inline constexpr int SeeThrough = 16;   // scenery shapes only the camera volume meets
} // namespace Layers
