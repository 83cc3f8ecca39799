/*
 * Builds the main menu screen and creates its MainMenuScript, which it also stores in the context
 * for builders that run later, such as the exit dialogs. A translucent column on the left carries
 * the profile bar, play button, feature tiles and rating stars, while the rest of the screen shows
 * the 3D showroom. Most buttons call the script; the shop tile calls Shop directly, so the shop
 * and the showroom must be in the context first. It also supplies the star row that the exit
 * dialog reuses.
 */
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "effects/OnEnableEvent.h"
#include "effects/RotateMe.h"
#include "menus/MainMenuScript.h"
#include "rewards/PlayerProfile.h"
#include "rewards/Shop.h"

using namespace Ui;
using namespace MenuWidgets;

// Star centres lie at 42 + 84 * i, so they run from 42 to 378 and the 80-wide buttons fit the
// 420-wide row. The check method receives the zero-based index, 0 to 4. The returned handles are
// in the same left-to-right order.
std::vector<Ref<GameObject>> RatingStars(GameObject* parent, const std::string& name,
                                         Vector2 anchor, Vector2 offset, MainMenuScript* menu,
                                         void (MainMenuScript::*check)(int)) {
    GameObject* row = GameObject::Create(name, parent);
    row->layer = 5;
    Place(row, anchor, offset, {420, 84});
    std::vector<Ref<GameObject>> stars;
    for (int i = 0; i < 5; ++i) {
        Button* b =
            MakeButton(row, "Star" + std::to_string(i), "", {0.f, 0.5f},
                       {42.f + 84.f * float(i), 0}, {80, 80}, Call(menu, check, i), Color::Clear());
        // Must be created before the outline, because callers find the lit picture as child 0. It
        // starts hidden, so a fresh row shows outlines only.
        Image* lit = Icon(b->gameObject(), "Lit", "star", {0.5f, 0.5f}, {0, 0}, 72, Gold);
        lit->gameObject()->SetActive(false);
        Icon(b->gameObject(), "Outline", "star_empty", {0.5f, 0.5f}, {0, 0}, 72, Gold);
        stars.push_back(b->gameObject());
    }
    return stars;
}

void BuildMainMenuPanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "MainmenuPanel", Color::Clear());
    m.mainPanel = panel;
    auto* menu = panel->AddComponent<MainMenuScript>();
    m.mainMenu = menu;
    menu->MainmenuPanel = panel;
    // The script gets the showroom root, so it can reach the 3D scene from the menu.
    menu->Gerage = m.showroom;
    menu->deviceMem = MenuConfig::kDeviceMemMb;
    // Each return to the main menu puts the showroom camera back at its pose.
    panel->AddComponent<OnEnableEvent>()->OnEnbledEvent.AddListener(
        Call(menu, &MainMenuScript::SetStartPosition));

    // The menu column on the left; the showroom shows through on the right.
    GameObject* column = ImageObject(panel, "Column", {0.f, 0.5f}, {480, 0}, {960, 2400},
                                     Color::Hex(0x0b1626, 0.78f));
    // The column is decoration. Centred at x 480 and 960 wide, it reaches from the left edge to
    // 960, and with raycasts off it takes no presses there.
    column->GetComponent<Image>()->raycastTarget = false;

    // Profile bar: avatar, name and company logo; opens the profile dialog.
    Button* bar = MakeButton(panel, "ProfileBar", "", {0.f, 1.f}, {270, -80}, {480, 120}, nullptr,
                             Color::Hex(0x16263d, 0.95f));
    Image* avatar = Icon(bar->gameObject(), "Avatar", "avatar0", {0.f, 0.5f}, {62, 0}, 96);
    Text* name = Label(bar->gameObject(), "PlayerName", "PLAYER", 40, {0.5f, 0.5f}, {20, 0},
                       {250, 70}, Palette::Text, TextAnchor::MiddleLeft);
    name->bold = true;
    name->bestFit = true;
    Image* logo = Icon(bar->gameObject(), "Logo", "logo0", {1.f, 0.5f}, {-56, 0}, 80);
    // Profile changes are shown through these lists, so a widget left out of them would keep its
    // placeholder picture or name.
    m.avatarBars.push_back(avatar);
    m.logoBars.push_back(logo);
    m.nameLabels.push_back(name);
    bar->onClick.AddListener(Call(menu, &MainMenuScript::AvatarExitClick));

    // This label goes to the script's own field, not to the coins manager's label list that the
    // garage and level badges join.
    menu->TotalEarningTxt = CoinBadge(panel, "Coins", {1.f, 1.f}, {-190, -70}, " $ 0");

    Text* title =
        Label(panel, "Title", "CITY BUS DRIVER", 92, {0.f, 1.f}, {480, -250}, {900, 120}, Gold);
    title->bold = true;
    title->bestFit = true;
    Label(panel, "Subtitle", "city  \xC2\xB7  highway  \xC2\xB7  offroad", 34, {0.f, 1.f},
          {480, -330}, {900, 50}, Palette::Muted);

    Button* play = IconButton(panel, "Play", "play", "PLAY", {0.f, 0.5f}, {480, 60}, {560, 150},
                              Call(menu, &MainMenuScript::PlayClick), Palette::Positive);
    play->gameObject()->GetComponent<Image>()->cornerRadius = 40.f;
    // The tester scripts read the caption.
    play->gameObject()->FindChild("Text")->GetComponent<Text>()->text = "PLAY";

    // Handlers are stored as std::function because the shop tile targets a different class; the
    // links further down can use plain member pointers since they share one class.
    struct Tile {
        const char* name;
        const char* sprite;
        const char* caption;
        std::function<void()> fn;
        Color color;
    };
    Tile tiles[] = {
        {"Settings", "settings", "SETTINGS", Call(menu, &MainMenuScript::SettingBtn), CardLight},
        {"DailyReward", "gift", "DAILY", Call(menu, &MainMenuScript::DailyRewardClick), CardLight},
        {"FreeCoins", "video", "FREE COINS", Call(menu, &MainMenuScript::GiveReward), Video},
        {"Shop", "coin", "SHOP", Call(m.shop, &Shop::OpenShopPanel), CardLight},
    };
    for (int i = 0; i < 4; ++i) {
        // Offsets of -1.5 to 1.5 steps centre four tiles on the column: x is 186, 382, 578 and
        // 774, with gaps of 20 between tiles 176 wide.
        Button* b = IconButton(panel, tiles[i].name, tiles[i].sprite, tiles[i].caption, {0.f, 0.5f},
                               {480.f + 196.f * (float(i) - 1.5f), -140}, {176, 160}, tiles[i].fn,
                               tiles[i].color);
        // Converted to std::string so the text is compared; == on two const char pointers would
        // compare addresses. Renaming a tile in the table also means changing these checks.
        if (std::string(tiles[i].name) == "FreeCoins") GuardWithTimer(m, 1, b);
        if (std::string(tiles[i].name) == "DailyReward")
            b->gameObject()->FindChild("Icon")->AddComponent<RotateMe>()->zSpeed = -0.6f;
    }

    Label(panel, "RateCaption", "ENJOYING THE RIDE?", 30, {0.f, 0.5f}, {250, -300}, {360, 50},
          Palette::Muted);
    // The row spans x 450 to 870, just right of the caption, which ends at 430.
    menu->RateUsStars =
        RatingStars(panel, "RateUs", {0.f, 0.5f}, {660, -300}, menu, &MainMenuScript::CheckRateUs);

    struct Link {
        const char* name;
        const char* sprite;
        void (MainMenuScript::*fn)();
    };
    // Table order is screen order: the buttons are centred at x 110, 222, 334 and 446.
    Link links[] = {{"RateUsLink", "star", &MainMenuScript::RateUsClick},
                    {"MoreGames", "share", &MainMenuScript::MoreAppClick},
                    {"Privacy", "info", &MainMenuScript::PrivacyPolicyClick},
                    {"Inhouse", "gift", &MainMenuScript::Inhouse}};
    // Small round link buttons along the bottom left, clear of the banner.
    for (int i = 0; i < 4; ++i)
        IconButton(panel, links[i].name, links[i].sprite, "", {0.f, 0.f},
                   {110.f + 112.f * float(i), 90}, {100, 100}, Call(menu, links[i].fn));

    IconButton(panel, "Exit", "exit", "EXIT", {1.f, 0.f}, {-110, 100}, {150, 120},
               Call(menu, &MainMenuScript::ExitClick), Palette::Negative);
}
