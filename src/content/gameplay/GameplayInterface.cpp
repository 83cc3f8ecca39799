/*
 * Assembles the on-screen side of a gameplay scene in code and hands the finished objects to the
 * GameplayScript, whose fields are the shared state. The interface goes onto three canvases:
 * driving controls with the dashboard, the minimap, then the overlays. `TotalCars` must already be
 * filled when the interface is built, because the bus overlays are handed to the buses in that
 * list. A separate function fills the scene with an error and a way home instead, and another
 * turns level data into scene groups and records.
 */
#include "content/gameplay/GameplayInterface.h"
#include "app/SceneCatalogue.h"
#include "content/city/MinimapHud.h"
#include "content/gameplay/GameplayUi.h"
#include "content/gameplay/LevelBuilder.h"
#include "gameplay/CityStartTargets.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/PauseWhenAway.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/vehicle/VehicleCamera.h"

void BuildGameplayInterface(GameplayScript& gs, GameObject* rig) {
    GameObject* canvas = Ui::MakeCanvas("Canvas");
    gs.Options().MainCanvas = canvas->AddComponent<CanvasGroup>();
    GameObject* controls = MobileControlsBuilder::Build(rig->GetComponent<VehicleCamera>(), canvas);
    GameplayUi::DressDrivingControls(controls);
    GameplayUi::BindCameraGestures(gs, controls);
    controls->SetActive(false);
    // The controls and the minimap first show at the start tap; their
    // listeners are wired now so that frame does no set-up.
    controls->scene()->AwakeHidden(*controls);
    gs.DrivingControls = controls;
    GameplayUi::BuildDashboard(canvas, gs);
    // Looked up by name, so this has to follow BuildDashboard; renaming Dashboard or PauseBtn
    // there means changing these paths too.
    gs.VehicleCanvas = canvas->FindChild("Dashboard");
    gs.gameObject()->AddComponent<PauseWhenAway>()->PauseButton =
        canvas->FindChild("Dashboard/PauseBtn");

    GameObject* minimap = Ui::MakeCanvas("MinimapCanvas", 1);
    gs.MapRoutes = minimap->AddComponent<MinimapRoute>();
    BuildMinimapHud(minimap, gs.MapRoutes);
    minimap->SetActive(false);
    minimap->scene()->AwakeHidden(*minimap);
    gs.MinimapCanvas = minimap;

    GameObject* overlay = Ui::MakeCanvas("OverlayCanvas", 2);
    GameplayUi::BuildMissionOverlays(overlay, gs);
    GameplayUi::BuildBusOverlays(overlay, gs.TotalCars);
    GameplayUi::BuildStartPanel(overlay, gs);
    GameplayUi::BuildPausePanel(overlay, gs);
    GameplayUi::BuildResultScreens(overlay, gs);
}

void BuildLevelLoadError(const std::string& error) {
    using namespace Ui;
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(canvas, "Background", Palette::Backdrop);
    Label(canvas, "Title", "This level could not be loaded", 64, {0.5f, 0.65f}, {0, 0},
          {1600, 100});
    Label(canvas, "Error", error, 32, {0.5f, 0.5f}, {0, 0}, {1700, 160}, Palette::Muted);
    // The handler captures nothing, so this screen works without a GameplayScript.
    MakeButton(canvas, "Home", "HOME", {0.5f, 0.3f}, {0, 0}, {360, 110},
               [] { SceneManager::LoadScene(SceneCatalogue::MainMenu); });
}

void BuildLevels(GameplayScript& gs, GameMode mode, const std::vector<LevelData::Level>& levels,
                 const RoadGraph& graph) {
    GameObject* root = GameObject::Create("Levels");
    auto* targets = root->AddComponent<CityStartTargets>();
    std::vector<LevelDataScript>& list = gs.LevelsOf(mode);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The mode is asked with the zero-based position, while the record below carries the
        // level's own number: a first level numbered 1 is asked about as 0 and listed as "1".
        BuiltLevel built = BuildLevelGroup(
            levels[i], Mode(mode).ThirdLegAfterFuel(int(i)) != nullptr, root, graph);
        list.push_back({std::to_string(levels[i].number), levels[i].timeSeconds, built.startPoint,
                        built.finishPoint});
        // One target per level in loop order, so StartTargets[i] belongs to levels[i].
        targets->StartTargets.push_back(built.firstTarget);
    }
}
