#pragma once
#include "content/highway/HighwayLayout.h"
#include "content/highway/HighwayTerrain.h"

class GameObject;
class MinimapWorld;

// The motorway world built from its map, under a root named "Environment"
// (parent may be null): "Ground" (the height field, drawn and colliding),
// "Roads" (surfaces, markings, one MeshCollider per road and junction on
// Layers::Road), "Bridges" (decks and piers where a road stands clear of
// the ground), "GuardRails" and the median barrier (solid, on
// Layers::Building), "Lamps", "Signs", "Trees", "Town", "LayBys" (shelters
// and signs of the bus stops), "ServiceArea" (canopy, pumps, shop) and
// "SignalPosts" and "SetPieces" (a broken-down lorry, cones, a barrier at the
// service area). Repeated props are merged per material. Also fills the
// scene's MinimapWorld.
GameObject* BuildHighwayWorld(const LevelData::Map& map, const HighwayLayout& layout,
                              const HighwayTerrain& terrain, GameObject* parent = nullptr);

// The minimap's view of the motorway: one route lane per carriageway (the
// outer lane, where a bus drives), the slip roads, lay-bys and service roads
// joined to it where they leave and rejoin, and both directions of the town
// streets joined across the junctions. Road lines are the drawn centre lines.
void FillHighwayMinimap(const LevelData::Map& map, const HighwayLayout& layout,
                        MinimapWorld& world);
