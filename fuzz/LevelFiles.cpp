/*
 * Parses the same bytes first as a level and then as a map. A map that parses is carried on
 * through the road layout, minimap, arrow poses, walkable surface and an engine booted with a
 * scene that builds the city world.
 */
#include "content/city/CityRoadLayout.h"
#include "content/city/CityWorld.h"
#include "content/gameplay/LevelBuilder.h"
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/navigation/NavMeshBake.h"

namespace Fuzz {
int LevelFiles(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)LevelData::ParseLevel(text, "level.json", &error);
    auto map = LevelData::ParseMap(text, "map.json", &error);
    // Bytes that are no map end the run here as an ordinary result.
    if (!map) return 0;
    // Everything the game makes from a map that loaded must finish.
    const CityRoadLayout layout = CityRoadLayout::Make(*map);
    MinimapWorld minimap;
    FillMinimapWorld(*map, layout, minimap);
    for (const auto& road : layout.roads) (void)ArrowPoses(road.line, 14.f);
    (void)NavMeshBake::Bake(CityPedestrians::WalkableSource(*map));
    Engine engine;
    // The scene callback holds map and layout by reference, so both are declared before the engine
    // and outlive it.
    engine.buildList.push_back(
        {"Fuzz", [&](Scene&, std::shared_ptr<void>) { BuildCityWorld(*map, layout, nullptr); }});
    engine.Boot();
    return 0;
}
} // namespace Fuzz
