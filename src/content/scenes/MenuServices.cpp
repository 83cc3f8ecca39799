/*
 * Builds the hidden panels and sound sources that the menu's service scripts work with, and
 * connects them. The loading panel is made by a function of its own that returns its parts, so a
 * caller can hook them to whatever script drives the progress. The panels go under the given
 * canvas, while the scripts sit on a separate object. Everything is created up front and switched
 * off, so showing a panel later is only a matter of activating it.
 */
#include "content/scenes/MenuServices.h"
#include "app/GeneralScript.h"
#include "app/LoadingInstructions.h"
#include "app/SoundManager.h"
#include "content/audio/SoundBank.h"
#include "content/ui/UiFactory.h"

namespace {
// The loading panel reads exactly four entries by index, so its loop count has to change along
// with this list; a shorter list would be read past its end.
const char* kTips[] = {
    "Hold the engine button until the engine starts.",
    "Fasten your seat belt before you drive off.",
    "Follow the arrows and the minimap route to the next stop.",
    "Stop inside the bus stop so passengers can board.",
};

// The box comes back inactive, and the caller has to keep the pointer to show it later. The text
// area is 30 smaller than the box on each side.
GameObject* Notice(GameObject* canvas, const std::string& name, const std::string& message) {
    using namespace Ui;
    GameObject* n = FramedBox(canvas, name, {0.5f, 0.5f}, {0, 0}, {900, 260});
    Label(n, "Message", message, 48, {0.5f, 0.5f}, {0, 0}, {840, 200});
    n->SetActive(false);
    return n;
}
// The pictures of the loading screen, drawn from shapes on a 520x300 card:
// a bus, a bus stop, a road into the distance.
void LoadingPicture(GameObject* card, int which) {
    using namespace Ui;
    // Positions are offsets from the card's centre. Raycasts are switched off so that the drawing
    // does not catch pointer input. Calls are listed from back to front: a body before its
    // windows, a wheel before its hub.
    auto shape = [&](const char* name, Vector2 at, Vector2 size, Color c, ImageShape s) {
        ImageObject(card, name, {0.5f, 0.5f}, at, size, c, s)
            ->GetComponent<Image>()
            ->raycastTarget = false;
    };
    const Color dark = Color::Hex(0x0b1626), light = Color::Hex(0xdfe6e9);
    // 0 draws the bus and 1 the stop; any other number falls through to the road.
    if (which == 0) {
        shape("Body", {0, 10}, {400, 150}, Palette::Accent, ImageShape::Rounded);
        // Windows 64 wide at steps of 80 leave gaps of 16. The last is centred at 105 and ends at
        // 137, clear of the door, which starts at 158.
        for (int w = 0; w < 4; ++w)
            shape("Window", {-135.f + 80.f * float(w), 40}, {64, 54}, dark, ImageShape::Rounded);
        shape("Door", {175, 0}, {34, 110}, dark, ImageShape::Rounded);
        shape("Stripe", {0, -30}, {400, 14}, light, ImageShape::Rect);
        for (float x : {-120.f, 120.f}) {
            shape("Wheel", {x, -70}, {70, 70}, dark, ImageShape::Circle);
            shape("Hub", {x, -70}, {28, 28}, light, ImageShape::Circle);
        }
    } else if (which == 1) {
        shape("Pole", {-60, -20}, {14, 220}, light, ImageShape::Rect);
        shape("Sign", {-60, 80}, {110, 110}, Palette::Positive, ImageShape::Circle);
        Label(card, "SignText", "BUS", 34, {0.5f, 0.5f}, {-60, 80}, {110, 60})->bold = true;
        shape("Shelter", {90, 40}, {170, 16}, light, ImageShape::Rect);
        shape("Back", {90, -30}, {150, 130}, Color(1, 1, 1, 0.18f), ImageShape::Rect);
        shape("Bench", {90, -70}, {120, 14}, Palette::Accent, ImageShape::Rect);
        shape("Kerb", {0, -128}, {480, 16}, light, ImageShape::Rect);
    } else {
        shape("Road", {0, -40}, {440, 180}, Color::Hex(0x3b4758), ImageShape::Triangle);
        // The dashes shrink as they climb to suggest distance: 14 by 30 at y = -110, 11 by 24 at
        // -58, 8 by 18 at -6.
        for (int d = 0; d < 3; ++d)
            shape("Dash", {0, -110.f + 52.f * float(d)},
                  {14.f - 3.f * float(d), 30.f - 6.f * float(d)}, light, ImageShape::Rect);
        shape("Sun", {150, 90}, {70, 70}, Palette::Accent, ImageShape::Circle);
    }
}
} // namespace

LoadingPanelParts BuildLoadingPanel(GameObject* canvas, const std::string& name) {
    using namespace Ui;
    GameObject* panel = Panel(canvas, name, Palette::Backdrop);
    // The script receives the pictures and tips as two separate lists, in the order they are made.
    // Only the first of each starts active, so the panel already shows one picture and one tip
    // when it is opened.
    auto* tips = panel->AddComponent<LoadingInstructions>();
    for (int i = 0; i < 3; ++i) {
        GameObject* img = ImageObject(panel, "Loading" + std::to_string(i), {0.5f, 0.58f}, {0, 0},
                                      {520, 300}, Palette::Panel, ImageShape::Rounded);
        // The shapes are children of the card, so switching the card on or off takes the whole
        // picture with it.
        LoadingPicture(img, i);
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
    // Hiding the panel itself leaves its children's own active flags alone, so the first picture
    // and tip appear as soon as it is activated.
    panel->SetActive(false);
    return {panel, bar, label};
}

MenuServices BuildMenuServices(GameObject* canvas) {
    using namespace Ui;
    GameObject* services = GameObject::Create("Services");
    // The fields are filled in after the components are attached, so nothing that runs inside
    // AddComponent can count on the panels or sounds being there.
    auto* general = services->AddComponent<GeneralScript>();
    auto* sound = services->AddComponent<SoundManager>();

    // The panel, bar and label have to come from the same call, so that the progress is written to
    // the panel being shown.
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

    // Every sound has a source of its own, so starting a click or the purchase sound does not take
    // over the source playing the menu theme.
    sound->MusicSound = SoundBank::Source(services, "MusicSound", "menu_theme", true);
    sound->ButtonsSound = SoundBank::Source(services, "ButtonsSound", "click", false);
    sound->ButtonsSound1 = SoundBank::Source(services, "ButtonsSound1", "click2", false);
    sound->BuyVehicle = SoundBank::Source(services, "BuyVehicle", "buy", false);
    sound->RewardSuccess = SoundBank::Source(services, "RewardSuccess", "reward", false);
    // The pointers belong to components of the Services object and are good only for as long as it
    // lives.
    return {general, sound};
}
