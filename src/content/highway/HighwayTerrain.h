#pragma once
#include "content/highway/HighwayLayout.h"
#include <vector>

// The ground of the motorway world as a height field: rolling hills that
// rise into a ring of high ground at the map's edge, cut flat a little below
// every road and its verges, and blended back into the hills beyond. Where
// roads cross at different heights the lower one shapes the ground, so an
// overpass stands clear on its piers.
class HighwayTerrain {
public:
    static constexpr float kCell = 12.f;       // metres between height samples
    static constexpr float kVerge = 14.f;      // flat ground beyond a road's edge
    static constexpr float kBlend = 60.f;      // from the verge back into the hills
    static constexpr float kBelowRoad = 0.35f; // the verge lies this far under the surface

    Vector3 origin{0, 0, 0}; // the corner of sample (0, 0)
    int countX = 0, countZ = 0;
    std::vector<float> heights; // [z * countX + x]
    std::vector<float> roadGap; // metres from the nearest road's edge, per sample

    static HighwayTerrain Make(const HighwayLayout& layout, Vector2 extent);
    // Bilinear height at a ground point (clamped to the field).
    float HeightAt(float x, float z) const;
    // Metres from the nearest road's edge, bilinear like the heights.
    float RoadGapAt(float x, float z) const;
    Vector2 size() const { return {float(countX - 1) * kCell, float(countZ - 1) * kCell}; }

private:
    float Sample(const std::vector<float>& field, float x, float z) const;
};
