#include "content/gameplay/GamePlayCityScene.h"
#include "app/SceneCatalogue.h"
#include "content/city/CityWorld.h"
#include "content/city/MinimapHud.h"
#include "content/gameplay/CityLoad.h"
#include "content/gameplay/GameplayUi.h"
#include "content/gameplay/GameplayWorld.h"
#include "content/gameplay/LevelBuilder.h"
#include "content/gameplay/PlayerBuses.h"
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "content/traffic/CityTraffic.h"
#include "gameplay/CityStartTargets.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/PauseWhenAway.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/vehicle/VehicleCamera.h"

namespace {
void BuildLoadError(const std::string& error) {
    using namespace Ui;
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(canvas, "Background", Palette::Backdrop);
    Label(canvas, "Title", "This level could not be loaded", 64, {0.5f, 0.65f}, {0, 0},
          {1600, 100});
    Label(canvas, "Error", error, 32, {0.5f, 0.5f}, {0, 0}, {1700, 160}, Palette::Muted);
    MakeButton(canvas, "Home", "HOME", {0.5f, 0.3f}, {0, 0}, {360, 110},
               [] { SceneManager::LoadScene(SceneCatalogue::MainMenu); });
}
} // namespace

void BuildGamePlayCityScene(Scene& scene, std::shared_ptr<CityLoad> load) {
    if (!load) load = PrepareCityLoad();
    if (!load->ok()) {
        Log::Error("GamePlayCity: " + load->error);
        BuildLoadError(load->error);
        return;
    }
    const LevelData::Map& map = *load->map;
    const std::vector<LevelData::Level>& levels = load->levels;

    auto* gs = GameObject::Create("GameplayScript")->AddComponent<GameplayScript>();
    BuildLightsAndWeather(*gs);
    gs->Environment = BuildCityWorld(map, *load->roads);
    gs->Environment->SetActive(false); // the controller switches it on at set-up
    gs->TotalCars = BuildPlayerBuses(GameObject::Create("Buses"));
    CityPedestrians::Build(scene, *load->walkable,
                           BuildCityTraffic(*load->roads, gs->Environment.get(), gs->TotalCars));
    GameObject* rig = BuildChaseCamera(*gs);
    BuildGameplaySounds(*gs, GameMode::City);

    // The levels, their first targets and the route network they follow.
    GameObject* levelRoot = GameObject::Create("Levels");
    auto* targets = levelRoot->AddComponent<CityStartTargets>();
    const RoadGraph& graph = scene.GetOrAddSystem<MinimapWorld>().graph;
    for (size_t i = 0; i < levels.size(); ++i) {
        BuiltLevel built = BuildLevelGroup(
            levels[i], Mode(GameMode::City).ThirdLegAfterFuel(int(i)) != nullptr, levelRoot, graph);
        gs->GameLevelCityMode.push_back({std::to_string(levels[i].number), levels[i].timeSeconds,
                                         built.startPoint, built.finishPoint});
        targets->StartTargets.push_back(built.firstTarget);
    }

    // The user interface, back to front.
    GameObject* canvas = Ui::MakeCanvas("Canvas");
    gs->MainCanvas = canvas->AddComponent<CanvasGroup>();
    GameObject* controls = MobileControlsBuilder::Build(rig->GetComponent<VehicleCamera>(), canvas);
    controls->SetActive(false);
    gs->DrivingControls = controls;
    GameplayUi::BuildDashboard(canvas, *gs);
    gs->VehicleCanvas = canvas->FindChild("Dashboard");
    gs->gameObject()->AddComponent<PauseWhenAway>()->PauseButton =
        canvas->FindChild("Dashboard/PauseBtn");

    GameObject* minimap = Ui::MakeCanvas("MinimapCanvas", 1);
    gs->MapRoutes = minimap->AddComponent<MinimapRoute>();
    BuildMinimapHud(minimap, gs->MapRoutes);
    minimap->SetActive(false);
    gs->MinimapCanvas = minimap;

    GameObject* overlay = Ui::MakeCanvas("OverlayCanvas", 2);
    GameplayUi::BuildMissionOverlays(overlay, *gs);
    GameplayUi::BuildBusOverlays(overlay, gs->TotalCars);
    GameplayUi::BuildStartPanel(overlay, *gs);
    GameplayUi::BuildPausePanel(overlay, *gs);
    GameplayUi::BuildResultScreens(overlay, *gs);
}
