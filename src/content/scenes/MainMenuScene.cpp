#include "app/GeneralScript.h"
#include "app/LoadingInstructions.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "content/scenes/MenuServices.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "platform/services/Application.h"

// The menu scene. Its screens grow here; the shared services (notices,
// loading panel, sounds) come from MenuServices.
void BuildMainMenuScene(Scene&) {
    using namespace Ui;
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(canvas, "Background", Palette::Backdrop);
    MenuServices services = BuildMenuServices(canvas);
    Ref<GeneralScript> general(services.general);

    GameObject* main = Panel(canvas, "MainmenuPanel", Color::Clear());
    Text* title = Label(main, "Title", "CITY BUS DRIVER", 96, {0.5f, 0.78f}, {0, 0}, {1400, 130});
    title->bold = true;
    GameObject* modes = Panel(canvas, "ModePanel", Palette::Dim);
    modes->SetActive(false);
    Ref<GameObject> modePanel(modes), mainPanel(main);

    MakeButton(main, "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {420, 130}, [modePanel, mainPanel] {
        SoundManager::Click();
        mainPanel->SetActive(false);
        modePanel->SetActive(true);
    });
    MakeButton(
        main, "Exit", "EXIT", {0.5f, 0.34f}, {0, 0}, {320, 100},
        [] {
            SoundManager::Click();
            Application::Quit();
        },
        Palette::Negative);

    Label(modes, "Title", "SELECT MODE", 72, {0.5f, 0.8f}, {0, 0}, {1200, 100});
    struct Mode {
        const char* object;
        const char* caption;
        const char* modeName;
        float x;
    };
    for (Mode m : {Mode{"CityMode", "CITY", "CityMode", -480.f},
                   {"HighwayMode", "HIGHWAY", "Highway", 0.f},
                   {"OffroadMode", "OFFROAD", "Offroad", 480.f}}) {
        std::string modeName = m.modeName;
        MakeButton(modes, m.object, m.caption, {0.5f, 0.5f}, {m.x, 0}, {400, 240},
                   [general, modeName] {
                       SoundManager::Click();
                       SavedState::ModeName.Set(modeName);
                       general->LoadingPanel->SetActive(true);
                       general->LoadNextScene();
                   });
    }
    MakeButton(
        modes, "Back", "BACK", {0.1f, 0.1f}, {0, 0}, {260, 100},
        [modePanel, mainPanel] {
            SoundManager::Click();
            modePanel->SetActive(false);
            mainPanel->SetActive(true);
        },
        Palette::Muted);
}
