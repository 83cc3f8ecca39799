#pragma once
#include "content/highway/HighwayLayout.h"
#include "content/highway/HighwayTerrain.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshSource.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a "HighwayLevel" scene reads and works out before any of its objects
// exist: the motorway map, the five level files with their places set on the
// lanes they name, the road layout, the ground and the walkable surface of the
// stops and the service area. It needs no scene, so an asynchronous load runs
// it on the loading worker.
struct HighwayLoad {
    std::optional<LevelData::Map> map;
    std::vector<LevelData::Level> levels;  // all five, or fewer with `error` set
    std::string error;                     // names the file and field that failed
    std::unique_ptr<HighwayLayout> layout; // refers into `map`
    std::unique_ptr<HighwayTerrain> terrain;
    std::unique_ptr<NavMeshBake> walkable;

    bool ok() const { return map && levels.size() == 5 && layout; }
};

std::shared_ptr<HighwayLoad> PrepareHighwayLoad();
// The ground and walkable surface of `load.map` and `load.layout`.
void MakeHighwayLand(HighwayLoad& load);

// Where pedestrians may walk: the town's stop sidewalks (the map's walkable
// areas, at kerb height on their y), the lay-by platforms and the service
// area's forecourt.
NavMeshSource HighwayWalkableSource(const LevelData::Map& map, const HighwayLayout& layout);

// A level's places moved onto the nearest drivable line that runs their way
// (outer motorway lanes, slip roads, lay-bys, service roads, street lanes),
// with that line's height and heading, so a level file may give them roughly.
LevelData::Level PlaceOnLanes(const LevelData::Level& level, const HighwayLayout& layout);
