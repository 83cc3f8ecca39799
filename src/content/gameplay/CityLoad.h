#pragma once
#include "content/city/CityRoadLayout.h"
#include "content/level/LevelData.h"
#include "platform/navigation/NavMeshBake.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What "GamePlayCity" reads and bakes before any of its objects exist: the
// map, its road layout (shared by the world and the traffic), the five level
// files and the pedestrians' walkable surface. It needs
// no scene, so an asynchronous load runs it on the loading worker.
struct CityLoad {
    std::optional<LevelData::Map> map;
    std::optional<CityRoadLayout> roads;  // refers into `map`
    std::vector<LevelData::Level> levels; // all five, or fewer with `error` set
    std::string error;                    // names the file and field that failed
    std::unique_ptr<NavMeshBake> walkable;

    bool ok() const { return map && levels.size() == 5; }
};

std::shared_ptr<CityLoad> PrepareCityLoad();
