#pragma once
#include "content/highway/HighwayLayout.h"
#include "content/highway/HighwayTerrain.h"
#include "platform/render/MeshBuilder.h"

class GameObject;

// The themed parts of BuildHighwayWorld: each creates its named group under
// the root from the map, the road layout and the ground.
namespace HighwayWorldParts {
struct Context {
    const LevelData::Map& map;
    const HighwayLayout& layout;
    const HighwayTerrain& terrain;
    GameObject* root;
};

inline constexpr float kMarkingLift = 0.03f;

GameObject* Group(const Context& c, const char* name, int layer = 0);

// A flat band along a line, [across0, across1] metres to its right, `lift`
// above it; dashed when `dash` > 0 (dash metres on, `gap` off).
void AddRibbon(MeshBuilder& b, const std::vector<Vector3>& line, bool loop, float across0,
               float across1, float lift, Color colour = Color::White(), float dash = 0.f,
               float gap = 0.f);
// An upright band along a line at `across` metres to its right, from `y0` to
// `y1` above it, facing both ways.
void AddWall(MeshBuilder& b, const std::vector<Vector3>& line, bool loop, float across, float y0,
             float y1, Color colour = Color::White());

void BuildGround(const Context& c);
void BuildRoads(const Context& c);
void BuildBridges(const Context& c);
void BuildGuardRails(const Context& c);
void BuildLamps(const Context& c);
void BuildSigns(const Context& c);
void BuildTrees(const Context& c);
void BuildTown(const Context& c);
void BuildLayBys(const Context& c);
void BuildServiceArea(const Context& c);
void BuildSignalPosts(const Context& c);
void BuildSetPieces(const Context& c);
} // namespace HighwayWorldParts
