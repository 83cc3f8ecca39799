#pragma once
#include "content/level/LevelData.h"

// Whole-map checks that run once every field has been read; each throws
// LevelFields::Bad naming the field at fault.
namespace LevelData {
// Every road end meets a junction, every junction meets a road, and all roads
// join into one network through their junctions.
void CheckRoadNetwork(const Map& map);
// What `traffic` needs of the network beyond that (see Traffic).
void CheckTrafficNetwork(const Map& map, Traffic traffic);
// The walkable areas stay within what the pedestrians' surface bake builds
// in bounded time and memory.
void CheckWalkableBake(const Map& map);
} // namespace LevelData
