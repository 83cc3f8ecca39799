#pragma once

#include "platform/core/Math.h"

class GameObject;
class Scene;
struct OffroadLoad;

// "Environment" of the Offroad scene: the terrain on its height-field
// collider, the tracks, the river with its ford and wooden bridge, woods,
// rocks, the village, the farm and its fields, the pass; and what the minimap
// knows of it (the track graph, the tracks' lines, the village and woods).
GameObject* BuildOffroadWorld(const OffroadLoad& load, Scene& scene);

// The themed parts, each under its named group of `root`.
namespace OffroadParts {
void BuildWoodsAndRocks(const OffroadLoad& load, GameObject* root);
void BuildVillageAndFarm(const OffroadLoad& load, GameObject* root);
// The animated pieces, props and vehicles along the levels' routes.
void BuildTrackSetPieces(const OffroadLoad& load, GameObject* root);
// Distance from a ground point to the nearest track's edge (negative on it).
float TrackClearance(const OffroadLoad& load, float x, float z);
// Puts a ground point on the land.
Vector3 OnGround(const OffroadLoad& load, float x, float z, float lift = 0.f);
} // namespace OffroadParts
