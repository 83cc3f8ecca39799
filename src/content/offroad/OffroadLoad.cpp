/*
 * Prepares the offroad land in two stages: the level files are read first, and only if they are
 * complete does MakeOffroadLand derive the terrain, track graph, meshes and walkable surface. The
 * caller tells the outcomes apart with ok().
 */
#include "content/offroad/OffroadLoad.h"
#include "content/level/LevelSet.h"
#include "content/offroad/OffroadMeshes.h"
#include "content/traffic/CityPedestrians.h"
#include <map>

RoadGraph BuildTrackGraph(const std::vector<OffroadTrack>& tracks) {
    // Routes run just over the track's drawn surface: the route arrows lie on them.
    constexpr float kOverRibbon = 0.14f;
    RoadGraph g;
    // Only x and z count, rounded: ends at 99.6 and 100.4 share a node, which keeps the first
    // one's height. Points inside a line get nodes of their own, so tracks that cross midway are
    // not joined.
    std::map<std::pair<long, long>, int> ends; // track ends by their place, to the metre
    auto end = [&](Vector3 p) {
        auto key = std::make_pair(std::lround(p.x), std::lround(p.z));
        auto it = ends.find(key);
        if (it != ends.end()) return it->second;
        int n = g.AddNode(p + Vector3(0, kOverRibbon, 0));
        ends[key] = n;
        return n;
    };
    for (const OffroadTrack& t : tracks) {
        if (t.line.size() < 2) continue;
        int prev = end(t.line.front());
        for (size_t i = 1; i + 1 < t.line.size(); ++i) {
            int n = g.AddNode(t.line[i] + Vector3(0, kOverRibbon, 0));
            g.AddEdge(prev, n, true);
            prev = n;
        }
        g.AddEdge(prev, end(t.line.back()), true);
    }
    return g;
}

std::shared_ptr<OffroadLoad> PrepareOffroadLoad() {
    auto load = std::make_shared<OffroadLoad>();
    LevelData::LoadLevelSet(LevelData::AssetDir() + "/levels/offroad/", 5, load->map, load->levels,
                            load->error);
    if (load->ok()) MakeOffroadLand(*load);
    return load;
}

void MakeOffroadLand(OffroadLoad& load) {
    // `load.map` must hold a value. The terrain comes first because the graph and the meshes are
    // made from it.
    load.terrain = OffroadTerrain::Build(*load.map);
    load.graph = BuildTrackGraph(load.terrain.tracks);
    load.ground = OffroadMeshes::Ground(load.terrain);
    load.tracks = OffroadMeshes::Tracks(load.terrain);
    load.water = OffroadMeshes::Water(load.terrain);
    load.walkable = NavMeshBake::Bake(CityPedestrians::WalkableSource(*load.map));
}
