/*
 * Walks through the menu and checks on each screen that its buttons can really be pressed. The
 * layout is computed for several screen sizes without rendering, and a hit test at each button's
 * centre must lead back to that same button. The walk follows the player's order, because later
 * screens are reached through the earlier ones, while dialogs are switched on directly.
 */
#include "menus/MenuDriver.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include <gtest/gtest.h>

using namespace MenuDriver;

namespace {
// Every usable button under `panel` is what a finger on its centre presses:
// no other widget lies over it, at a wide screen and at a phone's.
void ExpectButtonsReachable(Harness& h, const std::string& panel) {
    GameObject* root = h.find(P + panel);
    ASSERT_TRUE(root && root->activeInHierarchy()) << panel;
    // The sizes have aspect ratios of 16:9, 20:9 and 4:3. The layout is built anew for each, since
    // node positions depend on the screen.
    for (Vector2 screen : {Vector2(1920, 1080), Vector2(2400, 1080), Vector2(1600, 1200)}) {
        std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
        int checked = 0;
        for (const UiNode& n : nodes) {
            auto b = n.object->GetComponent<Button>();
            // Disabled buttons are skipped, as are buttons outside the panel. The full node list
            // is still used for the hit test, so a widget from another panel lying on top is
            // noticed.
            if (!b || !b->IsInteractable() || !n.object->Path().starts_with(root->Path())) continue;
            Vector2 centre = n.toScreen.Apply(n.rect.centre());
            // Compares the object that handles the press, not the topmost node itself, which may
            // be a different object.
            GameObject* handler = UiHit::Handler(UiHit::Topmost(nodes, centre));
            EXPECT_EQ(handler, n.object)
                << n.object->Path() << " is covered by " << (handler ? handler->Path() : "nothing")
                << " at " << screen.x << "x" << screen.y;
            // And it lies on the screen.
            EXPECT_TRUE(centre.x > 0 && centre.x < screen.x && centre.y > 0 && centre.y < screen.y)
                << n.object->Path();
            ++checked;
        }
        // Without this, a panel in which no button was found would pass unchecked.
        EXPECT_GT(checked, 0) << panel;
    }
}
} // namespace

TEST(MenuLayout, EveryButtonOfEveryScreenCanBePressed) {
    Harness h = Menu();
    ExpectButtonsReachable(h, "ProfilePanel");
    h.Tap(P + "ProfilePanel/Window/ChooseAvatar");
    ExpectButtonsReachable(h, "AvatarPanel");
    h.Tap(P + "AvatarPanel/Window/Close");
    SaveProfile(h);
    ExpectButtonsReachable(h, "DailyRewardPanel");
    h.Tap(P + "DailyRewardPanel/Window/Close");
    ExpectButtonsReachable(h, "MainmenuPanel");
    for (const char* dialog : {"SettingsPanel", "ExitDialog", "ShopPanel", "AvatarExitDialog"}) {
        h.find(P + dialog)->SetActive(true);
        ExpectButtonsReachable(h, dialog);
        // Closed again so that it cannot lie over the next dialog or the main menu.
        h.find(P + dialog)->SetActive(false);
    }
    OpenGarage(h);
    ExpectButtonsReachable(h, "VehicleSelectionPanel");
    h.Tap(P + "VehicleSelectionPanel/Right"); // a locked bus: buy, unlock, try
    ExpectButtonsReachable(h, "VehicleSelectionPanel");
    // Back to the owned bus: Play is hidden on a locked one, and ConfirmBus taps Play.
    h.Tap(P + "VehicleSelectionPanel/Left");
    ConfirmBus(h);
    ExpectButtonsReachable(h, "ModePanel");
    ChooseMode(h, "CityMode");
    ExpectButtonsReachable(h, "LevelSelectionPanel");
    ChooseLevel(h, "CityLevels", 0);
    ExpectButtonsReachable(h, "WeatherPanel");
}
