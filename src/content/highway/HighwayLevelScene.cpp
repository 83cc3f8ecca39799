/*
 * Assembles one playable scene from a prepared load, or shows the load's error and stops before
 * creating any gameplay object. A single GameplayScript is handed from builder to builder and
 * filled in as they run. Their order matters: traffic needs the environment and the buses,
 * pedestrians need the traffic, and the interface needs the camera rig.
 */
#include "content/highway/HighwayLevelScene.h"
#include "content/gameplay/GameplayInterface.h"
#include "content/gameplay/GameplayWorld.h"
#include "content/gameplay/PlayerBuses.h"
#include "content/highway/HighwayLoad.h"
#include "content/highway/HighwayTraffic.h"
#include "content/highway/HighwayWorld.h"
#include "content/traffic/CityPedestrians.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapWorld.h"

void BuildHighwayLevelScene(Scene& scene, std::shared_ptr<HighwayLoad> load) {
    if (!load) load = PrepareHighwayLoad();
    // ok() does not look at the terrain; PrepareHighwayLoad makes it whenever ok() holds, which
    // the dereference below relies on.
    if (!load->ok()) {
        Log::Error(scene.name() + ": " + load->error);
        BuildLevelLoadError(load->error);
        return;
    }
    auto* gs = GameObject::Create("GameplayScript")->AddComponent<GameplayScript>();
    BuildLightsAndWeather(*gs);
    gs->Environment = BuildHighwayWorld(*load->map, *load->layout, *load->terrain);
    gs->Environment->SetActive(false); // the controller switches it on at set-up
    gs->TotalCars = BuildPlayerBuses(GameObject::Create("Buses"));
    GameObject* traffic = BuildHighwayTraffic(*load->layout, gs->Environment.get(), gs->TotalCars);
    if (load->walkable) CityPedestrians::Build(scene, *load->walkable, traffic);
    GameObject* rig = BuildChaseCamera(*gs);
    BuildGameplaySounds(*gs, GameMode::Highway);
    BuildLevels(*gs, GameMode::Highway, load->levels, scene.GetOrAddSystem<MinimapWorld>().graph);
    BuildGameplayInterface(*gs, rig);
}
