#pragma once
#include "platform/core/Math.h"
#include <vector>

// Queries on the active scene's walkable surface (its NavMeshSurface).
struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0.f;
    bool hit = false;
};

namespace NavMesh {
inline constexpr int AllAreas = -1;
// The nearest walkable point within `maxDistance` of `point`; false when the
// scene has no surface or none lies that close. Area 0 is the walkable area
// (mask 1).
bool SamplePosition(Vector3 point, NavMeshHit* hit, float maxDistance, int areaMask = AllAreas);
// The surface's vertices (empty without a surface).
const std::vector<Vector3>& Vertices();
} // namespace NavMesh
