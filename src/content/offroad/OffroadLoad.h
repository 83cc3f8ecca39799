#pragma once
#include "content/level/LevelData.h"
#include "content/offroad/OffroadTerrain.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/render/Mesh.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What "GamePlayOffroad" reads and makes before any of its objects exist: the
// map and the five level files, the terrain with its tracks, the track graph
// the minimap routes run on, the land's meshes and the village's walkable
// surface. It needs no scene, so the loading worker runs it.
struct OffroadLoad {
    std::optional<LevelData::Map> map;
    std::vector<LevelData::Level> levels; // all five, or fewer with `error` set
    std::string error;                    // names the file and field that failed
    OffroadTerrain terrain;
    RoadGraph graph;
    std::vector<MeshPtr> ground, tracks;
    MeshPtr water;
    std::unique_ptr<NavMeshBake> walkable;

    bool ok() const { return map && levels.size() == 5; }
};

std::shared_ptr<OffroadLoad> PrepareOffroadLoad();
// Everything after the files: the terrain, graph, meshes and walkable
// surface of `load.map`.
void MakeOffroadLand(OffroadLoad& load);
// The track graph: every track's centre line both ways, joined where tracks
// share an end.
RoadGraph BuildTrackGraph(const std::vector<OffroadTrack>& tracks);
