/*
 * Builds the menu in one pass over a shared MenuContext. The controllers come first, then the
 * showroom, the canvas, the panels and the services, and the builders all work on the same context
 * or canvas. Link then reads the panels and controllers out of the context and points them at each
 * other, so it has to run last.
 */
#include "app/GeneralScript.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuOptions.h"
#include "content/scenes/MenuServices.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "menus/BVehicleSelectionScript.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/ModeSelection.h"
#include "menus/VehicleSelection.h"
#include "menus/WeatherSelection.h"
#include "rewards/CoinsManager.h"
#include "rewards/DailyReward7.h"
#include "rewards/PlayerProfile.h"
#include "rewards/Shop.h"

namespace {
// Hands every panel to the controllers that switch to it, once all exist.
void Link(MenuContext& m, const MenuServices& services) {
    GeneralScript* general = services.general;
    m.mainMenu->VehicleSelectionPanel = m.garagePanel;
    m.mainMenu->Camera = m.camera;
    m.mainMenu->Startposition = &m.cameraStart->transform();
    // There are two garage builders, so the panel is asked for both controller types, and only a
    // type found on it is wired.
    if (auto g = m.garagePanel->GetComponent<BVehicleSelectionScript>()) {
        g->MainMenuPanel = m.mainPanel;
        g->LevelPanel = m.modePanel;
    }
    if (auto g = m.garagePanel->GetComponent<VehicleSelection>()) {
        g->mainMenuPanel = m.mainPanel;
        g->MainMenuScript = m.mainPanel;
        g->ModePanel = m.modePanel;
        g->ModeSelectionScript = m.controllers;
        g->LoadingPanel = general->LoadingPanel;
        g->slider = general->slider;
        g->LoadingText = general->LoadingText;
    }
    m.modes->LevelSelectionPanel = m.levelPanel;
    m.modes->VehicleSelecionPanel = m.garagePanel;
    m.levels->BModePanel = m.modePanel;
    m.levels->BWeatherPanel = m.weatherPanel;
    m.weather->LevelPanel = m.levelPanel;
    m.weather->slider = general->slider;
    m.weather->LoadingText = general->LoadingText;
    m.profile->MainMenuPanel = m.mainPanel;
    m.profile->ProfileBar = m.avatarBars;
    m.profile->LogoBar = m.logoBars;
    m.profile->userNameText = m.nameLabels;
    // The listener holds a Ref and tests it before use, so a coin change does nothing once the Ref
    // no longer yields a menu.
    Ref<MainMenuScript> menu(m.mainMenu);
    m.coins->onCoinsChanged.AddListener([menu](int total) {
        if (menu) menu->ShowTotalEarning(total);
    });
}
} // namespace

// The menu scene: the showroom behind a canvas of panels, from the profile
// editor and the main menu through garage, mode, level and weather to the
// loading screen of a level run.
void BuildMainMenuScene(Scene&) {
    MenuContext m;
    // One object carries all four controllers; their pointers are in the context before it goes to
    // a panel builder.
    m.controllers = GameObject::Create("MenuControllers");
    m.coins = m.controllers->AddComponent<CoinsManager>();
    m.shop = m.controllers->AddComponent<Shop>();
    m.daily = m.controllers->AddComponent<DailyReward7>();
    m.profile = m.controllers->AddComponent<PlayerProfile>();

    BuildShowroom(m);
    m.canvas = Ui::MakeCanvas("Canvas");
    BuildMainMenuPanel(m);
    // Link calls through m.garagePanel without a null test, so whichever builder runs here has to
    // set it.
    if (MenuOptions::altGarage)
        BuildAltGaragePanel(m);
    else
        BuildGaragePanel(m);
    BuildModePanel(m);
    BuildLevelPanel(m);
    BuildWeatherPanel(m);
    BuildShopPanel(m);
    BuildSettingsPanel(m);
    BuildExitDialogs(m);
    BuildDailyRewardPanel(m);
    BuildProfilePanel(m);
    // Loading screen, waiting panel and notices go over everything.
    MenuServices services = BuildMenuServices(m.canvas);
    // Reads the loading panel, bar and text out of services.general, which BuildMenuServices has
    // filled by now.
    Link(m, services);
}
