#pragma once
#include "content/highway/HighwayLayout.h"
#include "platform/core/GameObject.h"
#include <vector>

// The motorway's traffic, built from its layout: under "TrafficNetwork"
// one VehiclePath per motorway lane (one-way waypoints on Layers::Waypoint,
// about 24 m apart, cut where an exit leaves the outer lane), one per slip
// road and one per town street (two-way, as in the city), each with its
// LaneSpeed; a WaysControl where an exit leaves (lane on or exit) and at every
// junction square, with signal phases at the ramps' junctions; a TrafficLight
// on each signal post of `environment`; the manager "Traffic" (AIContoller
// with the motorway caps, car templates at motorway speeds with MotorwayCar,
// the spawner) and on each bus a "TrafficTrigger" with CollisionTraffic.
GameObject* BuildHighwayTraffic(const HighwayLayout& layout, GameObject* environment,
                                const std::vector<Ref<GameObject>>& buses);

// Speed limits of the traffic paths, metres per second.
namespace HighwaySpeeds {
inline constexpr float Motorway = 31.f;
inline constexpr float Ramp = 19.f;
inline constexpr float Street = 13.f;
inline constexpr float Junction = 8.f; // into and across a junction square: a turning car
                                       // stops within a few metres for one just past it
} // namespace HighwaySpeeds
