#pragma once
#include "content/level/LevelData.h"
#include "platform/core/GameObject.h"
#include <vector>

class CityRoadLayout;

// The city's traffic, built from its map: under "TrafficNetwork" one
// VehiclePath per road (centre-line waypoints named "1".."N" in the road's
// direction, on Layers::Waypoint, lane offset as their width) and one
// WaysControl per junction square (exits = the end waypoints of its roads,
// signal phases from the map); a TrafficLight on each signal post of
// `environment`; the manager "Traffic" (AIContoller, the car templates
// under the inactive "Traffic/Templates", the spawner "Traffic/Spawner");
// and on each bus a "TrafficTrigger" with CollisionTraffic.
// `layout` is the map's road layout, made once and shared with the world.
GameObject* BuildCityTraffic(const CityRoadLayout& layout, GameObject* environment,
                             const std::vector<Ref<GameObject>>& buses);
GameObject* BuildCityTraffic(const LevelData::Map& map, GameObject* environment,
                             const std::vector<Ref<GameObject>>& buses);

// The bus's "TrafficTrigger" (a solid box in the hull's footprint on
// Layers::Player, with CollisionTraffic and its burst), shared by every
// scene with traffic.
void AddTrafficTrigger(GameObject& bus);
// Kinematic cars need no contacts with the ground, roads, buildings or each
// other, and waypoints none at all: only the bus, clearing zones and people
// meet traffic.
void IgnoreTrafficPairs();
