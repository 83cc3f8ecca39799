#pragma once
#include "content/level/LevelData.h"
#include "platform/navigation/NavMeshSource.h"

class GameObject;
class Scene;

// The city's street life on foot: the walkable surface (the map's sidewalks
// and parks, at kerb height; buildings and tree trunks cut out) and, under
// "Traffic/Templates", the pedestrian templates the spawner copies.
namespace CityPedestrians {
NavMeshSource WalkableSource(const LevelData::Map& map);
// A pedestrian template "name": a "Human" on Layers::Pedestrian with one
// alternative body per entry of `shirts`; the last `children` of them are
// children's bodies. Weights are `weights` (same length as `shirts`).
GameObject* BuildTemplate(GameObject* parent, const std::string& name,
                          const std::vector<unsigned>& shirts, const std::vector<int>& weights,
                          int children);
// Builds the surface in `scene` and the templates of the manager on
// `traffic` (the object BuildCityTraffic returns); returns `traffic`.
GameObject* Build(Scene& scene, const LevelData::Map& map, GameObject* traffic);
} // namespace CityPedestrians
