/*
 * Builds the settings dialog and stores its choice buttons, quality labels and sliders in
 * MainMenuScript, which does the actual work when they are used. Quality and control buttons pass
 * an index from 0 to 2, and the quality labels are stored in that same order so that QIndex can
 * pick one. The root gets a listener that brings the visible label into line whenever the panel is
 * enabled, and is then hidden.
 */
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "effects/OnEnableEvent.h"
#include "menus/MainMenuScript.h"

using namespace Ui;
using namespace MenuWidgets;

namespace {
// A choice button whose marker is child `markerIndex`.
Button* Choice(GameObject* parent, const std::string& name, const std::string& caption,
               Vector2 offset, Vector2 size, std::function<void()> fn, int markerIndex) {
    Button* b = MakeButton(parent, name, "", {0.5f, 1.f}, offset, size, std::move(fn), CardLight);
    GameObject* g = b->gameObject();
    // Captures by reference, which holds because the lambda is called only before Choice returns.
    auto caption_ = [&] {
        Text* t = Label(g, "Text", caption, 32, {0.5f, 0.5f}, {0, 0}, size);
        t->bold = true;
        t->bestFit = true;
    };
    // Creation order sets the child index. With markerIndex 1 the caption is made first and the
    // marker follows it; with 0 the marker comes first. Another value would produce a button
    // without a caption.
    if (markerIndex == 1) caption_();
    Marker(g, "Selected", size)->SetActive(false);
    if (markerIndex == 0) caption_();
    return b;
}
} // namespace

void BuildSettingsPanel(MenuContext& m) {
    MainMenuScript* menu = m.mainMenu;
    GameObject* root = nullptr;
    GameObject* w = Dialog(m.canvas, "SettingsPanel", {1000, 860}, "SETTINGS", &root);
    // Shifted right: banner 3 shows at the left while the panel is open.
    w->GetComponent<RectTransform>()->anchoredPosition = {230, 0};
    menu->SettingsPanel = root;

    Label(w, "QualityCaption", "GRAPHICS", 32, {0.5f, 1.f}, {0, -150}, {800, 50}, Palette::Muted);
    // Used for the button captions and again for the label names and texts, so the order here must
    // match the indices given to GameQuality.
    const char* q[] = {"LOW", "MEDIUM", "HIGH"};
    Button* low = Choice(w, "LowBG", q[0], {-300, -225}, {260, 90},
                         Call(menu, &MainMenuScript::GameQuality, 0), 0);
    Button* medium = Choice(w, "MediumBG", q[1], {0, -225}, {260, 90},
                            Call(menu, &MainMenuScript::GameQuality, 1), 0);
    Button* high = Choice(w, "HighBG", q[2], {300, -225}, {260, 90},
                          Call(menu, &MainMenuScript::GameQuality, 2), 0);
    // Kept as separate fields, unlike the labels below, which go into a list.
    menu->LowBG = low;
    menu->MediumBG = medium;
    menu->HighBG = high;
    // The chooser: previous / the level's name / next.
    IconButton(w, "QualityPrevious", "left", "", {0.5f, 1.f}, {-230, -325}, {80, 70},
               Call(menu, &MainMenuScript::ShowPrevious));
    IconButton(w, "QualityNext", "right", "", {0.5f, 1.f}, {230, -325}, {80, 70},
               Call(menu, &MainMenuScript::ShowNext));
    // The three labels share one position, so no more than one may be active at a time or their
    // texts would overlap.
    for (int i = 0; i < 3; ++i) {
        Text* t = Label(w, std::string("Quality") + q[i], std::string(q[i]) + " QUALITY", 32,
                        {0.5f, 1.f}, {0, -325}, {360, 60});
        // Every launch stores medium quality, so the chooser opens on it.
        t->gameObject()->SetActive(i == 1);
        menu->QSettings.push_back(t->gameObject());
    }

    Label(w, "ControlsCaption", "CONTROLS", 32, {0.5f, 1.f}, {0, -410}, {800, 50}, Palette::Muted);
    // These pass markerIndex 1, so their marker is the second child, whereas the quality buttons
    // above have it first.
    menu->SteeringControl = Choice(w, "SteeringControl", "WHEEL", {-300, -485}, {260, 90},
                                   Call(menu, &MainMenuScript::GameControls, 0), 1);
    menu->TouchControl = Choice(w, "TouchControl", "BUTTONS", {0, -485}, {260, 90},
                                Call(menu, &MainMenuScript::GameControls, 1), 1);
    menu->GyroControl = Choice(w, "GyroControl", "TILT", {300, -485}, {260, 90},
                               Call(menu, &MainMenuScript::GameControls, 2), 1);

    Icon(w, "SoundIcon", "sound", {0.5f, 1.f}, {-410, -580}, 56);
    Label(w, "SoundCaption", "SOUND", 30, {0.5f, 1.f}, {-300, -580}, {150, 50}, Ui::Palette::Muted,
          TextAnchor::MiddleLeft);
    menu->SoundSlider = MakeSlider(w, "SoundSlider", {0.5f, 1.f}, {110, -580}, {600, 30});
    // The slider's value is ignored and UpdateSound gets no argument, so the slider must already
    // be stored in the menu when this fires. The Ref is tested first, so an event without a live
    // menu does nothing.
    menu->SoundSlider->onValueChanged.AddListener([r = Ref<MainMenuScript>(menu)](float) {
        if (r) r->UpdateSound();
    });
    Icon(w, "MusicIcon", "music", {0.5f, 1.f}, {-410, -665}, 56);
    Label(w, "MusicCaption", "MUSIC", 30, {0.5f, 1.f}, {-300, -665}, {150, 50}, Ui::Palette::Muted,
          TextAnchor::MiddleLeft);
    menu->MusicSlider = MakeSlider(w, "MusicSlider", {0.5f, 1.f}, {110, -665}, {600, 30});
    menu->MusicSlider->onValueChanged.AddListener([r = Ref<MainMenuScript>(menu)](float) {
        if (r) r->UpdateMusic();
    });

    MakeButton(w, "Default", "DEFAULT", {0.5f, 0.f}, {-300, 80}, {260, 96},
               Call(menu, &MainMenuScript::RestoreDefault), Palette::Muted);
    MakeButton(w, "Save", "SAVE", {0.5f, 0.f}, {0, 80}, {260, 96},
               Call(menu, &MainMenuScript::SettingSave), Palette::Positive);
    // Close has its own handler and does not go through SettingSave.
    MakeButton(w, "Close", "CLOSE", {0.5f, 0.f}, {300, 80}, {260, 96},
               Call(menu, &MainMenuScript::SettingOffBtn), Palette::Negative);
    // The chooser's label follows the quality applied when the panel opens.
    root->AddComponent<OnEnableEvent>()->OnEnbledEvent.AddListener([r = Ref<MainMenuScript>(menu)] {
        if (!r) return;
        // With QIndex = 2 the LOW and MEDIUM labels go off and HIGH goes on. An index outside the
        // list would hide all of them.
        for (int i = 0; i < int(r->QSettings.size()); ++i)
            if (r->QSettings[size_t(i)]) r->QSettings[size_t(i)]->SetActive(i == r->QIndex);
    });
    root->SetActive(false);
}
