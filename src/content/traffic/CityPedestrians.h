#pragma once
#include "content/level/LevelData.h"
#include "platform/navigation/NavMeshBake.h"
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
// Gives `scene` the walkable surface baked from WalkableSource (the scene
// takes the bake's mesh) and the manager on `traffic` (the object
// BuildCityTraffic returns) its pedestrian templates; returns `traffic`.
GameObject* Build(Scene& scene, NavMeshBake& walkable, GameObject* traffic);
} // namespace CityPedestrians
