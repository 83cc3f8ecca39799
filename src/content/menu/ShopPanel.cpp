/*
 * Builds the shop dialog with two offers side by side, free coins for a video and a shortcut to
 * the daily reward, plus a success notice. It needs the shop, coin and main menu objects in the
 * context beforehand, since it stores widgets in them and binds buttons to them. The root and the
 * notice are hidden separately.
 */
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "menus/MainMenuScript.h"
#include "rewards/CoinsManager.h"
#include "rewards/Shop.h"

using namespace Ui;
using namespace MenuWidgets;

void BuildShopPanel(MenuContext& m) {
    GameObject* root = nullptr;
    GameObject* window = Dialog(m.canvas, "ShopPanel", {1240, 700}, "SHOP", &root);
    // The lower-case shop is a different type from Shop, whose instance in the context handles the
    // buttons.
    root->AddComponent<shop>();
    m.shop->ShopPanel = root;
    IconButton(window, "Back", "close", "", {1.f, 1.f}, {-60, -60}, {90, 90},
               Call(m.shop, &Shop::Back), Palette::Negative);
    // The badge joins the manager's list of coin texts instead of replacing an entry.
    m.coins->coinTxt.push_back(CoinBadge(window, "Coins", {0.f, 1.f}, {200, -70}));

    // Free coins for a video, guarded by its cool-down.
    GameObject* offer =
        Card_(window, "FreeCoinsOffer", {0.5f, 0.5f}, {-300, -30}, {520, 420}, CardLight);
    Icon(offer, "Coin", "coin", {0.5f, 1.f}, {0, -105}, 130, Gold);
    Label(offer, "Amount", "+500 COINS", 52, {0.5f, 0.5f}, {0, 10}, {480, 70}, Gold)->bold = true;
    Label(offer, "Blurb", "Watch a short video", 30, {0.5f, 0.5f}, {0, -45}, {480, 50},
          Palette::Muted);
    Button* watch = IconButton(offer, "FreeCoins", "video", "WATCH VIDEO", {0.5f, 0.f}, {0, 80},
                               {420, 96}, Call(m.shop, &Shop::OnClick_FreeCoinsReward), Video);
    // Must follow the button's creation: the reward handler is bound there, and the timer adds its
    // own click listener after it.
    GuardWithTimer(m, 4, watch);

    GameObject* daily =
        Card_(window, "DailyOffer", {0.5f, 0.5f}, {300, -30}, {520, 420}, CardLight);
    Icon(daily, "Gift", "gift", {0.5f, 1.f}, {0, -105}, 130, Gold);
    Label(daily, "Text", "DAILY REWARD", 46, {0.5f, 0.5f}, {0, 10}, {480, 70})->bold = true;
    Label(daily, "Blurb", "Up to 3500 coins a day", 30, {0.5f, 0.5f}, {0, -45}, {480, 50},
          Palette::Muted);
    IconButton(daily, "OpenDaily", "gift", "OPEN", {0.5f, 0.f}, {0, 80}, {420, 96},
               Call(m.mainMenu, &MainMenuScript::DailyRewardClick), Palette::Positive);

    // Parented to the root, not the window, so it is centred over both offers.
    GameObject* success =
        Card_(root, "RewardSuccessPanel", {0.5f, 0.5f}, {0, 0}, {700, 220}, Palette::Positive);
    Label(success, "Message", "+500 coins added!", 52, {0.5f, 0.5f}, {0, 0}, {660, 160})->bold =
        true;
    success->SetActive(false);
    m.shop->RewardSuccessPanel = success;
    root->SetActive(false);
}
