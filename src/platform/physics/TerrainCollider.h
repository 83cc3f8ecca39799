#pragma once
#include "platform/physics/Collider.h"
#include <vector>

// Height field: `resolutionX` x `resolutionZ` samples in rows along X
// (heights[z * resolutionX + x], metres), spread over `size.x` by `size.z`
// from the object's origin (its corner) towards +X and +Z.
class TerrainCollider : public Collider {
    COMPONENT(TerrainCollider)
public:
    std::vector<float> heights;
    int resolutionX = 0;
    int resolutionZ = 0;
    Vector2 size{100, 100};
    Kind kind() const override { return Kind::Terrain; }
};
