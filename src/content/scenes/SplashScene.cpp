/*
 * Lays out the splash screen, with logo, title and subtitle above a loading bar, and hands the bar
 * and its percentage label to a Splash component on a separate object.
 */
#include "app/Splash.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"

void BuildSplashScene(Scene&) {
    using namespace Ui;
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(canvas, "Background", Palette::Backdrop);
    ImageObject(canvas, "Logo", {0.5f, 0.62f}, {0, 0}, {260, 260}, Palette::Accent,
                ImageShape::Circle)
        ->GetComponent<Image>()
        ->sprite = "bus";
    Text* title = Label(canvas, "Title", "CITY BUS DRIVER", 96, {0.5f, 0.38f}, {0, 0}, {1400, 130});
    title->bold = true;
    Label(canvas, "Subtitle", "Routes, passengers and the open road", 40, {0.5f, 0.31f}, {0, 0},
          {1400, 60}, Palette::Muted);
    Slider* bar =
        MakeSlider(canvas, "LoadingBar", {0.5f, 0.15f}, {0, 0}, {1100, 34}, Palette::Accent, false);
    Text* pct = Label(canvas, "LoadingText", "0%", 44, {0.5f, 0.09f}, {0, 0}, {300, 60});

    auto* splash = GameObject::Create("Splash")->AddComponent<Splash>();
    // Set after AddComponent returns, so anything Splash ran while being added would not yet see
    // them.
    splash->slider = bar;
    splash->LoadingText = pct;
}
