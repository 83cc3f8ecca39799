#include "app/SceneCatalogue.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

// A gameplay scene that is not built yet: it says so and offers the way home.
void BuildGameplayPlaceholder(Scene& scene) {
    using namespace Ui;
    GameObject* canvas = MakeCanvas("Canvas");
    Panel(canvas, "Background", Palette::Backdrop);
    Label(canvas, "Title", scene.name(), 80, {0.5f, 0.6f}, {0, 0}, {1400, 120});
    Label(canvas, "Message", "This drive is still under construction.", 44, {0.5f, 0.5f}, {0, 0},
          {1400, 80}, Palette::Muted);
    MakeButton(canvas, "Home", "HOME", {0.5f, 0.32f}, {0, 0}, {360, 110},
               [] { SceneManager::LoadScene(SceneCatalogue::MainMenu); });
}
