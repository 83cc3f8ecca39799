#pragma once
#include "platform/render/Mesh.h"
#include <vector>

// Procedural meshes in metres. Box and Sphere are centred on the origin,
// Plane lies at y = 0 facing up, Cylinder and Cone stand on y = 0 and rise
// along +Y. Front faces are clockwise seen from outside (left-handed, Y up,
// +Z forward), with normals and UVs filled in.
namespace Primitives {
MeshPtr Box(Vector3 size);
MeshPtr Cylinder(float radius, float height, int segments = 16);
MeshPtr Cone(float radius, float height, int segments = 16);
MeshPtr Plane(float width, float depth, int subdivisions = 1);
MeshPtr Sphere(float radius, int segments = 12);
// Flat ribbon along the centre line (its y kept), facing up; u runs 0..1
// across, v counts widths along so a texture keeps its proportions.
MeshPtr RoadStrip(const std::vector<Vector3>& centreLine, float width);
} // namespace Primitives
