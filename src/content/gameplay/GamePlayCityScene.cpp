/*
 * Assembles the playable city scene from prepared data, or an error screen if that data is
 * incomplete. The GameplayScript is created first, and the later builders fill it in or read what
 * earlier ones stored there.
 */
#include "content/gameplay/GamePlayCityScene.h"
#include "content/city/CityWorld.h"
#include "content/gameplay/CityLoad.h"
#include "content/gameplay/GameplayInterface.h"
#include "content/gameplay/GameplayWorld.h"
#include "content/gameplay/PlayerBuses.h"
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "content/traffic/CityTraffic.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapWorld.h"

void BuildGamePlayCityScene(Scene& scene, std::shared_ptr<CityLoad> load) {
    if (!load) load = PrepareCityLoad();
    if (!load->ok()) {
        Log::Error("GamePlayCity: " + load->error);
        BuildLevelLoadError(load->error);
        return;
    }
    const LevelData::Map& map = *load->map;
    const std::vector<LevelData::Level>& levels = load->levels;

    auto* gs = GameObject::Create("GameplayScript")->AddComponent<GameplayScript>();
    BuildLightsAndWeather(*gs);
    gs->Environment = BuildCityWorld(map, *load->roads);
    gs->Environment->SetActive(false); // the controller switches it on at set-up
    gs->TotalCars = BuildPlayerBuses(GameObject::Create("Buses"));
    // The traffic is an argument here, so it is built before the pedestrians; it needs the
    // environment and buses set above.
    CityPedestrians::Build(scene, *load->walkable,
                           BuildCityTraffic(*load->roads, gs->Environment.get(), gs->TotalCars));
    GameObject* rig = BuildChaseCamera(*gs);
    BuildGameplaySounds(*gs, GameMode::City);

    // The levels take the lane graph that BuildCityWorld filled, so they have to come after it.
    BuildLevels(*gs, GameMode::City, levels, scene.GetOrAddSystem<MinimapWorld>().graph);
    BuildGameplayInterface(*gs, rig);
}
