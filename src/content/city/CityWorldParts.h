#pragma once
#include "content/city/CityRoadLayout.h"

class GameObject;

// The themed halves of BuildCityWorld: each creates its named group under the
// root from the map and the road layout.
namespace CityWorldParts {
struct Context {
    const LevelData::Map& map;
    const CityRoadLayout& layout;
    GameObject* root;
};

// Heights of the street surfaces, metres above the ground plane.
inline constexpr float kRoadY = 0.03f;
inline constexpr float kMarkingY = 0.05f;
inline constexpr float kSidewalkHeight = 0.15f;

GameObject* Group(const Context& c, const char* name, int layer = 0);
// A static box for a prop standing on a surface, from `foot` (the middle of
// its base, in the object's space) up `size.y`. It stops short of the base:
// static shapes that touch are paired by the physics broadphase and tested
// every step for nothing. The surfaces themselves are triangle meshes, which
// are never tested against each other.
void StandingBox(GameObject* g, Vector3 foot, Vector3 size);
// A walkable area that is a park (a lawn with trees) rather than paving.
bool IsPark(const LevelData::Map& map, const LevelData::Area& area);
void BuildGround(const Context& c);
void BuildRoads(const Context& c);
void BuildSidewalks(const Context& c);
void BuildBuildings(const Context& c);
void BuildTrees(const Context& c);
void BuildStreetLamps(const Context& c);
void BuildBusStops(const Context& c);
void BuildFuelStations(const Context& c);
void BuildSignalPosts(const Context& c);
} // namespace CityWorldParts
