#pragma once
#include "content/level/LevelData.h"

class GameObject;
class MinimapWorld;
class CityRoadLayout;

// The city's static world built from its map file, under a root named
// "Environment" (parent may be null): "Ground", "Roads", "Sidewalks",
// "Buildings", "Trees", "StreetLamps", "BusStops", "FuelStations" and
// "SignalPosts". Repeated props share meshes and materials so they draw
// instanced; roads, sidewalks and buildings are merged meshes. The drivable
// surface (road strips and junction squares) collides on Layers::Road, one
// MeshCollider per road and per junction square under "Roads/Colliders";
// buildings are BoxColliders on Layers::Building. Also fills the scene's
// MinimapWorld with the lane graph, road lines and bounds.
// `layout` is the map's road layout (CityRoadLayout::Make), made once by the
// caller and shared with the traffic builder; without it, it is made here.
GameObject* BuildCityWorld(const LevelData::Map& map, const CityRoadLayout& layout,
                           GameObject* parent = nullptr);
GameObject* BuildCityWorld(const LevelData::Map& map, GameObject* parent = nullptr);

// The minimap's view of a map: one directed lane edge per driving direction,
// offset to the right (right-hand traffic), joined across junctions by
// straight-on edges and curved turns (no U-turns, except at dead ends);
// one-way roads give one lane along their points. Road lines are the
// untrimmed centre lines.
void FillMinimapWorld(const LevelData::Map& map, const CityRoadLayout& layout, MinimapWorld& world);
