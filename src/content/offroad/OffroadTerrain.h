#pragma once
#include "content/level/LevelData.h"
#include "platform/physics/HeightField.h"
#include <cstdint>
#include <string>
#include <vector>

// What the ground is made of at a place; tyres grip each differently.
enum class Surface : uint8_t { Grass, Dirt, Gravel, Mud, Rock, Field, Water };

// A track of the map as driven: its centre line smoothed through the map's
// points and sampled every few metres, at the height of its levelled bed.
struct OffroadTrack {
    std::string id;
    Surface surface = Surface::Dirt; // the map's id says it: "gravel_..." or "dirt_..."
    float width = 6.f;
    std::vector<Vector3> line;
};

// The Offroad land, made from the map's tracks and the landscape layout:
// heights on the physics grid (hills and valleys, the mountain, the river
// with its ford, the village and farm levelled, each track's bed cut and
// filled to an easy grade) and the surface of every sample.
struct OffroadTerrain {
    HeightField field;
    std::vector<Surface> surface; // one per height sample
    std::vector<OffroadTrack> tracks;

    Surface SurfaceAt(float worldX, float worldZ) const;
    float Height(float worldX, float worldZ) const { return field.Height(worldX, worldZ); }
    // The water line of the river at a place along it.
    float WaterHeight(float worldZ) const;

    static OffroadTerrain Build(const LevelData::Map& map);
    // The tyre grip of a surface, dry (1 = asphalt).
    static float Grip(Surface s);
    // The height of the land before tracks, river and levelling (for tests).
    static float Natural(float worldX, float worldZ);
};
