#pragma once
#include "content/offroad/OffroadTerrain.h"
#include "platform/render/Mesh.h"
#include <vector>

// The Offroad land as meshes, made from the terrain without any scene (the
// loading worker makes them): the ground in square chunks on the physics
// grid's own triangles, tinted by surface and height; each track's ribbon of
// ruts, crown and grassy verges; the river's water.
namespace OffroadMeshes {
inline constexpr int kChunks = 4; // per side
std::vector<MeshPtr> Ground(const OffroadTerrain& t);
// One mesh for the tracks of each surface: [0] gravel, [1] dirt.
std::vector<MeshPtr> Tracks(const OffroadTerrain& t);
MeshPtr Water(const OffroadTerrain& t);
} // namespace OffroadMeshes
