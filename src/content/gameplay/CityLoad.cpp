/*
 * Reads the city's map and five levels, then derives the road layout and the pedestrians' walkable
 * surface from that map.
 */
#include "content/gameplay/CityLoad.h"
#include "content/level/LevelSet.h"
#include "content/traffic/CityPedestrians.h"

std::shared_ptr<CityLoad> PrepareCityLoad() {
    auto load = std::make_shared<CityLoad>();
    LevelData::LoadLevelSet(LevelData::AssetDir() + "/levels/city/", 5, load->map, load->levels,
                            load->error, LevelData::Traffic::Streets);
    // A failed load still returns an object, with its error but without roads or walkable surface,
    // so callers must test ok().
    if (!load->ok()) return load;
    // The layout refers into the map, so it is made from the copy already in its final place
    // inside the shared object.
    load->roads = CityRoadLayout::Make(*load->map);
    load->walkable = NavMeshBake::Bake(CityPedestrians::WalkableSource(*load->map));
    return load;
}
