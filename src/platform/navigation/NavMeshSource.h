#pragma once
#include "platform/core/Math.h"
#include <vector>

// Geometry a walkable surface is built from: triangles that may be walked
// on, and boxes whose volume is never walkable (buildings: a closed box
// would otherwise offer its roof and its floor).
struct NavMeshSource {
    struct Box {
        Vector3 min, max;
    };
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices each
    std::vector<Box> excluded;

    // A flat quad at height y over [x0, x1] x [z0, z1].
    void AddQuad(float x0, float z0, float x1, float z1, float y);
};

// Voxel and agent sizes of a build, in metres.
struct NavMeshBuildSettings {
    float cellSize = 0.6f;
    float cellHeight = 0.1f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float maxSlope = 45.f; // degrees
    int tileSize = 128;    // cells per tile side
};
