#pragma once
#include "platform/core/GameObject.h"

class GeneralScript;
class SoundManager;

// The menu scene's shared service objects: GeneralScript with its loading
// panel (bar, percentage, tips), the waiting panel and the two notices, and the
// sound manager with its music and click sources.
struct MenuServices {
    GeneralScript* general;
    SoundManager* sound;
};
MenuServices BuildMenuServices(GameObject* canvas);

// A full-screen loading panel with a bar, a percentage label and the tip
// sequence; starts inactive.
struct LoadingPanelParts {
    GameObject* panel;
    class Slider* bar;
    class Text* label;
};
LoadingPanelParts BuildLoadingPanel(GameObject* canvas, const std::string& name);
