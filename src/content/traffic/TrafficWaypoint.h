#pragma once
#include "platform/core/Math.h"
#include <cstddef>
#include <string>

class GameObject;
class Node;

// Waypoint `index` (of `count`) of the traffic path `path` named `pathName`:
// an object named by its 1-based number on Layers::Waypoint, 1 m above
// `point` (so the spawner finds ground below), with a small trigger sphere and
// a Node whose lane offset is `width` and whose first/last flags follow the
// index. Links between waypoints are the caller's.
Node* AddTrafficWaypoint(GameObject* path, const std::string& pathName, std::size_t index,
                         std::size_t count, Vector3 point, float width);
