#pragma once
#include "platform/core/Math.h"
#include <vector>

class GameObject;
class TerrainCollider;

// Terrain heights on a regular grid: `resolutionX` x `resolutionZ` samples
// `spacing` metres apart, from the corner `origin` (world x and z; heights
// are world y) towards +X and +Z, in rows along X. Height() and Normal() give
// the surface of the triangles the physics collides with (each cell split
// from its +X corner to its +Z corner), so what stands on a sampled height
// stands on the collider. Outside the grid they give the nearest edge.
struct HeightField {
    Vector2 origin{0, 0};
    float spacing = 1.f;
    int resolutionX = 0, resolutionZ = 0;
    std::vector<float> heights;

    static HeightField Flat(Vector2 origin, float spacing, int resolutionX, int resolutionZ,
                            float height = 0.f);
    float& At(int x, int z) { return heights[size_t(z) * size_t(resolutionX) + size_t(x)]; }
    float At(int x, int z) const { return heights[size_t(z) * size_t(resolutionX) + size_t(x)]; }
    // World position of sample (x, z).
    Vector3 Point(int x, int z) const;
    Vector2 size() const;
    bool Contains(float worldX, float worldZ) const;
    float Height(float worldX, float worldZ) const;
    Vector3 Normal(float worldX, float worldZ) const;

    // A static TerrainCollider for these heights on `object`, which is moved
    // to the grid's corner (its parent, if any, must sit at the origin).
    TerrainCollider* AddCollider(GameObject& object) const;
};
