/*
 * Reads one input as a level and then as a map under three kinds of traffic, and takes each map
 * that parses through that mode's whole load. Each mode first derives its layout or land from the
 * map, then builds the world from them in a short-lived engine. Bytes that fail to parse simply
 * end that attempt, and results are dropped, since finishing is the test.
 */
#include "content/city/CityRoadLayout.h"
#include "content/city/CityWorld.h"
#include "content/gameplay/LevelBuilder.h"
#include "content/highway/HighwayLoad.h"
#include "content/highway/HighwayWorld.h"
#include "content/level/LevelData.h"
#include "content/offroad/OffroadLoad.h"
#include "content/offroad/OffroadWorld.h"
#include "content/traffic/CityPedestrians.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/navigation/NavMeshBake.h"
#include <functional>

namespace {
using LevelData::Traffic;

// One scene built by `build`, booted and torn down.
void BuildScene(const std::function<void(Scene&)>& build) {
    // The engine is local, so its scene is gone before the caller's map and load data, which the
    // builders take by reference.
    Engine engine;
    engine.buildList.push_back({"Fuzz", [&](Scene& s, std::shared_ptr<void>) { build(s); }});
    engine.Boot();
}

void City(const LevelData::Map& map) {
    // The layout comes first because the minimap, the arrows and the world all read it.
    const CityRoadLayout layout = CityRoadLayout::Make(map);
    MinimapWorld minimap;
    FillMinimapWorld(map, layout, minimap);
    for (const auto& road : layout.roads) (void)ArrowPoses(road.line, 14.f);
    (void)NavMeshBake::Bake(CityPedestrians::WalkableSource(map));
    BuildScene([&](Scene&) { BuildCityWorld(map, layout, nullptr); });
}

void Highway(const LevelData::Map& map) {
    HighwayLoad load;
    load.map = map;
    load.layout = std::make_unique<HighwayLayout>(HighwayLayout::Make(*load.map));
    // Must run before BuildScene, which dereferences load.terrain.
    MakeHighwayLand(load);
    BuildScene([&](Scene&) { BuildHighwayWorld(*load.map, *load.layout, *load.terrain, nullptr); });
}

void Offroad(const LevelData::Map& map) {
    OffroadLoad load;
    load.map = map;
    MakeOffroadLand(load);
    BuildScene([&](Scene& s) { BuildOffroadWorld(load, s); });
}
} // namespace

namespace Fuzz {
int LevelFiles(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    // Built from pointer and length, so zero bytes inside the input are kept and no terminator is
    // needed.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)LevelData::ParseLevel(text, "level.json", &error);
    // Everything each mode makes from a map it loads must finish.
    if (auto map = LevelData::ParseMap(text, "map.json", &error, Traffic::Streets)) City(*map);
    // Not an else: bytes valid under several kinds of traffic build a world for each.
    if (auto map = LevelData::ParseMap(text, "map.json", &error, Traffic::Motorway)) Highway(*map);
    if (auto map = LevelData::ParseMap(text, "map.json", &error, Traffic::None)) Offroad(*map);
    return 0;
}
} // namespace Fuzz
