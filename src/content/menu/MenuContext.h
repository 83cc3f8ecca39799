#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <functional>
#include <string>
#include <vector>

class CoinsManager;
class MainMenuScript;
class ModeSelection;
class LevelSelectionScript;
class WeatherSelection;
class Shop;
class DailyReward7;
class PlayerProfile;
class TimedReward;

// What the menu screen builders share while they build the scene: the
// canvas, the always-active controllers and the panels they link together.
struct MenuContext {
    GameObject* canvas = nullptr;
    GameObject* controllers = nullptr; // always active: hosts controllers and timers

    CoinsManager* coins = nullptr;
    MainMenuScript* mainMenu = nullptr;
    ModeSelection* modes = nullptr;
    LevelSelectionScript* levels = nullptr;
    WeatherSelection* weather = nullptr;
    Shop* shop = nullptr;
    DailyReward7* daily = nullptr;
    PlayerProfile* profile = nullptr;
    TimedReward* timers[6] = {}; // 1..5

    GameObject* mainPanel = nullptr;
    GameObject* garagePanel = nullptr;
    GameObject* modePanel = nullptr;
    GameObject* levelPanel = nullptr;
    GameObject* weatherPanel = nullptr;

    // The showroom: the garage's 3D root, where buses stand, and the buses.
    GameObject* showroom = nullptr;
    GameObject* spawnPoint = nullptr;
    GameObject* camera = nullptr;
    GameObject* cameraStart = nullptr; // the camera's pose when the menu shows
    std::vector<GameObject*> buses;

    // Every image and label that shows the profile.
    std::vector<Ref<Image>> avatarBars, logoBars;
    std::vector<Ref<Text>> nameLabels;
};

// Handlers for buttons: a call on a component through a checked handle.
template <class T> std::function<void()> Call(T* c, void (T::*m)()) {
    Ref<T> r(c);
    return [r, m] {
        if (T* t = r.get()) (t->*m)();
    };
}
template <class T> std::function<void()> Call(T* c, void (T::*m)(int), int arg) {
    Ref<T> r(c);
    return [r, m, arg] {
        if (T* t = r.get()) (t->*m)(arg);
    };
}

// The screens of the menu scene, built in drawing order.
void BuildShowroom(MenuContext& m);
void BuildMainMenuPanel(MenuContext& m);
void BuildGaragePanel(MenuContext& m);
void BuildAltGaragePanel(MenuContext& m);
void BuildModePanel(MenuContext& m);
void BuildLevelPanel(MenuContext& m);
void BuildWeatherPanel(MenuContext& m);
void BuildShopPanel(MenuContext& m);
void BuildSettingsPanel(MenuContext& m);
void BuildExitDialogs(MenuContext& m);
void BuildDailyRewardPanel(MenuContext& m);
void BuildProfilePanel(MenuContext& m);
// A row of five rating stars (child 0 of each its lit picture), each
// calling `check` with its index.
std::vector<Ref<GameObject>> RatingStars(GameObject* parent, const std::string& name,
                                         Vector2 anchor, Vector2 offset, MainMenuScript* menu,
                                         void (MainMenuScript::*check)(int));
// A timer label under a reward button, fed by timer n (1..5).
void GuardWithTimer(MenuContext& m, int n, Button* button);
