#pragma once
#include "platform/core/GameObject.h"
#include <vector>

// The traffic car templates, built under `parent` (keep it inactive): two
// saloons, a van, a taxi, a police car and a truck. Each root is tagged
// "TrafficVehicle" on Layers::Traffic with a kinematic body, its collider,
// AIVehicle, VehicleControl, DespawnWhenFar and TrafficCollision (the hull
// is what keeps spawns apart); children in order: 0 "Body", 1 "HitMarker"
// (shown when the player's bus hits the car), 2 "RaycastPoint" (probe origin
// at the front), 3 "Headlight", 4 "IaCar" (trigger tagged "IaCar"),
// 5 "EngineHum".
std::vector<Ref<GameObject>> BuildTrafficCars(GameObject* parent);
