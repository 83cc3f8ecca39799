#pragma once
#include "platform/core/Math.h"
#include <vector>

// Where the Offroad world's landscape lies: what a scene file would hold for
// the terrain around the tracks of assets/levels/offroad/map.json. Metres on
// the ground plane, centred on the origin.
namespace OffroadLayout {
inline constexpr float kExtent = 1536.f; // each side of the terrain
inline constexpr float kSpacing = 4.f;   // between height samples
inline constexpr int kSamples = int(kExtent / kSpacing) + 1;

// A round area levelled to a height, blending into the land over `blend` m.
struct Plateau {
    Vector2 centre;
    float radius, blend, height;
};
// The village sits at the ground plane (its people walk the baked surface
// there), the farm a little above it.
inline constexpr Plateau kVillage{{-430, 120}, 120, 60, 0.f};
inline constexpr Plateau kFarm{{-330, -390}, 110, 60, 3.f};

// The mountain the pass climbs: a round massif.
inline constexpr Vector2 kPeak{600, 520};
inline constexpr float kPeakHeight = 150.f, kPeakRadius = 170.f;

// The river runs south to north; its centre's x at a given z.
float RiverX(float z);
inline constexpr float kRiverWidth = 16.f; // bank to bank at the water line
inline constexpr float kRiverDepth = 2.6f; // bed below the banks
inline constexpr float kWaterBelowBank = 0.9f;
// The main track crosses on a wooden bridge; the dirt track wades the ford.
inline constexpr float kBridgeZ = 250.f, kFordZ = -300.f;
inline constexpr float kFordDepth = 0.25f; // water over the ford's bed

// Fields by the farm: rectangles (centre, size) of crops.
struct Field {
    Vector2 centre, size;
    int crop; // 0 wheat, 1 ploughed, 2 meadow
};
const std::vector<Field>& Fields();
// Woods: circles of trees.
struct Wood {
    Vector2 centre;
    float radius;
    int trees;
};
const std::vector<Wood>& Woods();
} // namespace OffroadLayout
