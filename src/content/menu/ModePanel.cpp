/*
 * Builds the mode-choice screen: a title, a back button and three cards, each card bound to its
 * own handler on one ModeSelection component. The component is added to m.controllers rather than
 * to the panel, so hiding the panel does not hide its host. Panel and component are both stored in
 * the context for the other menu code, and the panel is hidden once it is filled.
 */
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "menus/ModeSelection.h"

using namespace Ui;
using namespace MenuWidgets;

void BuildModePanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "ModePanel", Color::Hex(0x0b1626, 0.86f));
    m.modePanel = panel;
    auto* modes = m.controllers->AddComponent<ModeSelection>();
    m.modes = modes;
    modes->ModeSelectionPanel = panel;

    Title(panel, "SELECT MODE", {0.5f, 1.f}, {0, -175}, 72);
    IconButton(panel, "Back", "back", "", {0.f, 1.f}, {90, -80}, {110, 110},
               Call(modes, &ModeSelection::BackBtn));
    struct Card {
        const char* object;
        const char* caption;
        const char* glyph;
        const char* blurb;
        void (ModeSelection::*fn)();
        Color color;
        float x;
    };
    // Cards are 460 wide and centred 520 apart, which leaves a gap of 60. Object names come from
    // the mode table, not from the captions, so a caption can change without renaming the button.
    Card list[] = {
        {Mode(GameMode::City).menuButton, "CITY", "\xE2\x8C\x82", "Stops, signals and busy streets",
         &ModeSelection::CityModeBtn, Color::Hex(0x2e86de), -520.f},
        {Mode(GameMode::Highway).menuButton, "HIGHWAY", "\xE2\x9E\xA4", "Long runs between towns",
         &ModeSelection::HighwayModeBtn, Color::Hex(0xe67e22), 0.f},
        {Mode(GameMode::Offroad).menuButton, "OFFROAD", "\xE2\x96\xB2",
         "Hills, mud and mountain roads", &ModeSelection::OffroadModeBtn, Color::Hex(0x27ae60),
         520.f},
    };
    for (const Card& md : list) {
        Button* b = MakeButton(panel, md.object, "", {0.5f, 0.5f}, {md.x, -40}, {460, 560},
                               Call(modes, md.fn), md.color);
        b->gameObject()->GetComponent<Image>()->cornerRadius = 36.f;
        GameObject* card = b->gameObject();
        // The art tile lies over the button, so it gives up raycasts to let presses reach the
        // card.
        ImageObject(card, "Art", {0.5f, 1.f}, {0, -190}, {400, 300}, Color(1, 1, 1, 0.16f),
                    ImageShape::Rounded)
            ->GetComponent<Image>()
            ->raycastTarget = false;
        Glyph(card, "Glyph", md.glyph, {0.5f, 1.f}, {0, -190}, 170);
        Text* caption = Label(card, "Text", md.caption, 64, {0.5f, 0.f}, {0, 150}, {420, 90});
        caption->bold = true;
        Label(card, "Blurb", md.blurb, 30, {0.5f, 0.f}, {0, 70}, {420, 80}, Color(1, 1, 1, 0.85f));
    }
    panel->SetActive(false);
}
