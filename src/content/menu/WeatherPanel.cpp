/*
 * Builds the weather screen with one card per weather, each passing its index to a shared
 * WeatherSelection handler. The component lives on m.controllers and the card images are stored in
 * it in the same index order. Each card also carries a hidden selection marker, a lock overlay and
 * a shine effect that starts switched off.
 */
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "menus/WeatherSelection.h"
#include "platform/ui/Shine.h"

using namespace Ui;
using namespace MenuWidgets;

void BuildWeatherPanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "WeatherPanel", Color::Hex(0x0b1626, 0.86f));
    m.weatherPanel = panel;
    auto* weather = m.controllers->AddComponent<WeatherSelection>();
    m.weather = weather;
    weather->Weatherpanel = panel;

    Title(panel, "SELECT WEATHER", {0.5f, 1.f}, {0, -175}, 72);
    IconButton(panel, "Back", "back", "", {0.f, 1.f}, {90, -80}, {110, 110},
               Call(weather, &WeatherSelection::Back));
    struct Kind {
        const char* name;
        const char* glyph;
        Color color;
    };
    // The row number is the index given to WeatherBtn, so reordering rows changes what a card
    // selects. If kWeathers grew without a new row, the extra entry would have null strings.
    const Kind kinds[WeatherSelection::kWeathers] = {
        {"SUNNY", "\xE2\x98\x80", Color::Hex(0xf39c12)},
        {"RAINY", "\xE2\x98\x82", Color::Hex(0x2980b9)},
        {"SNOW", "\xE2\x9D\x84", Color::Hex(0x7fb3d5)},
        {"STORM", "\xE2\x9A\xA1", Color::Hex(0x5d6d7e)},
        {"NIGHT", "\xE2\x98\xBE", Color::Hex(0x34495e)},
    };
    for (int i = 0; i < WeatherSelection::kWeathers; ++i) {
        // Cards are centred around x = 0: index 0 lands at -640, 2 at 0 and 4 at 640, with 40
        // between neighbours.
        Button* b = MakeButton(panel, "Weather" + std::to_string(i), "", {0.5f, 0.5f},
                               {(float(i) - 2.f) * 320.f, -20}, {280, 380},
                               Call(weather, &WeatherSelection::WeatherBtn, i), kinds[i].color);
        GameObject* g = b->gameObject();
        g->GetComponent<Image>()->cornerRadius = 32.f;
        GameObject* marker = Marker(g, "Selected", {280, 380});
        marker->SetActive(false);
        Glyph(g, "Glyph", kinds[i].glyph, {0.5f, 0.5f}, {0, 40}, 150);
        Label(g, "Name", kinds[i].name, 44, {0.5f, 0.f}, {0, 100}, {260, 60})->bold = true;
        // Added after the glyph and name as a translucent cover over the full card. It is left
        // active here, so a card starts out looking locked.
        GameObject* lock = ImageObject(g, "Lock", {0.5f, 0.5f}, {0, 0}, {280, 380},
                                       Color::Hex(0x0b1626, 0.7f), ImageShape::Rounded);
        lock->GetComponent<Image>()->cornerRadius = 32.f;
        // Without this the cover would take the press, and a locked card could not call its
        // handler.
        lock->GetComponent<Image>()->raycastTarget = false;
        Padlock(lock, "LockIcon", {0.f, 1.f}, {56, -56}, 76);
        Label(lock, "Hint", "\xE2\x96\xB6 WATCH TO UNLOCK", 24, {0.5f, 0.f}, {0, 36}, {260, 40},
              Palette::Text);
        g->AddComponent<Shine>()->SetEnabled(false);
        // Stores the card's own Image, not the lock's, at the position matching its index.
        weather->Weather.push_back(g->GetComponent<Image>());
    }
    IconButton(panel, "Inhouse", "share", "MORE GAMES", {0.f, 0.f}, {210, 190}, {320, 96},
               Call(weather, &WeatherSelection::InhouseAd));
    panel->SetActive(false);
}
