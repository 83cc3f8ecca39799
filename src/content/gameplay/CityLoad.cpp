#include "content/gameplay/CityLoad.h"
#include "content/traffic/CityPedestrians.h"

std::shared_ptr<CityLoad> PrepareCityLoad() {
    auto load = std::make_shared<CityLoad>();
    const std::string dir = LevelData::AssetDir() + "/levels/city/";
    load->map = LevelData::LoadMap(dir + "map.json", &load->error);
    for (int n = 1; load->map && n <= 5; ++n) {
        auto level =
            LevelData::LoadLevel(dir + "level" + std::to_string(n) + ".json", &load->error);
        if (!level) break;
        load->levels.push_back(*level);
    }
    if (!load->ok()) return load;
    load->roads = CityRoadLayout::Make(*load->map);
    load->walkable = NavMeshBake::Bake(CityPedestrians::WalkableSource(*load->map));
    return load;
}
