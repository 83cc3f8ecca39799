#include "content/scenes/MenuServices.h"
#include "app/GeneralScript.h"
#include "app/LoadingInstructions.h"
#include "app/SoundManager.h"
#include "content/audio/SoundBank.h"
#include "content/ui/UiFactory.h"

namespace {
const char* kTips[] = {
    "Hold the engine button until the engine starts.",
    "Fasten your seat belt before you drive off.",
    "Follow the arrows and the minimap route to the next stop.",
    "Stop inside the bus stop so passengers can board.",
};

GameObject* Notice(GameObject* canvas, const std::string& name, const std::string& message) {
    using namespace Ui;
    GameObject* n = ImageObject(canvas, name, {0.5f, 0.5f}, {0, 0}, {900, 260}, Palette::Panel,
                                ImageShape::Rounded);
    Label(n, "Message", message, 48, {0.5f, 0.5f}, {0, 0}, {840, 200});
    n->SetActive(false);
    return n;
}
} // namespace

LoadingPanelParts BuildLoadingPanel(GameObject* canvas, const std::string& name) {
    using namespace Ui;
    GameObject* panel = Panel(canvas, name, Palette::Backdrop);
    auto* tips = panel->AddComponent<LoadingInstructions>();
    for (int i = 0; i < 3; ++i) {
        GameObject* img = ImageObject(panel, "Loading" + std::to_string(i), {0.5f, 0.58f}, {0, 0},
                                      {520, 300}, Palette::Panel, ImageShape::Rounded);
        img->GetComponent<Image>()->sprite = i == 0 ? "bus" : i == 1 ? "stop" : "road";
        img->SetActive(i == 0);
        tips->Loadings.push_back(img);
    }
    for (int i = 0; i < 4; ++i) {
        Text* t = Label(panel, "Tip" + std::to_string(i), kTips[i], 44, {0.5f, 0.3f}, {0, 0},
                        {1500, 80}, Palette::Muted);
        t->gameObject()->SetActive(i == 0);
        tips->Tips.push_back(t->gameObject());
    }
    Slider* bar =
        MakeSlider(panel, "LoadingBar", {0.5f, 0.16f}, {0, 0}, {1100, 34}, Palette::Accent, false);
    Text* label = Label(panel, "LoadingText", "0%", 44, {0.5f, 0.1f}, {0, 0}, {300, 60});
    panel->SetActive(false);
    return {panel, bar, label};
}

MenuServices BuildMenuServices(GameObject* canvas) {
    using namespace Ui;
    GameObject* services = GameObject::Create("Services");
    auto* general = services->AddComponent<GeneralScript>();
    auto* sound = services->AddComponent<SoundManager>();

    LoadingPanelParts loading = BuildLoadingPanel(canvas, "LoadingPanel");
    general->LoadingPanel = loading.panel;
    general->slider = loading.bar;
    general->LoadingText = loading.label;

    GameObject* ad = Panel(canvas, "AdPanel", Palette::Dim);
    Label(ad, "Message", "Please wait...", 56, {0.5f, 0.5f}, {0, 0}, {900, 100});
    ad->SetActive(false);
    general->AdPanel = ad;
    general->NoInternetPanel = Notice(canvas, "NoInternetPanel", "No internet connection.");
    general->NoAdPanel = Notice(canvas, "NoAdPanel", "No video available right now.");

    sound->MusicSound = SoundBank::Source(services, "MusicSound", "menu_theme", true);
    sound->ButtonsSound = SoundBank::Source(services, "ButtonsSound", "click", false);
    sound->ButtonsSound1 = SoundBank::Source(services, "ButtonsSound1", "click2", false);
    sound->BuyVehicle = SoundBank::Source(services, "BuyVehicle", "buy", false);
    sound->RewardSuccess = SoundBank::Source(services, "RewardSuccess", "reward", false);
    return {general, sound};
}
