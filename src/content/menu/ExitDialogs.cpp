/*
 * Creates two modal dialogs on the shared canvas, one for quitting and one for the driver profile,
 * and leaves both hidden. MainMenuScript receives the dim root of each, so toggling that root
 * shows or hides the window together with its backdrop. The main menu and profile pointers in the
 * context must be set beforehand, because the handlers bind to them here.
 */
#include "app/SoundManager.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "menus/MainMenuScript.h"
#include "rewards/PlayerProfile.h"

using namespace Ui;
using namespace MenuWidgets;

void BuildExitDialogs(MenuContext& m) {
    MainMenuScript* menu = m.mainMenu;
    GameObject* root = nullptr;
    GameObject* w = Dialog(m.canvas, "ExitDialog", {900, 600}, "LEAVING ALREADY?", &root);
    // Moves only the window; the dim layer behind it still covers the screen.
    w->GetComponent<RectTransform>()->anchoredPosition = {230, 0};
    menu->ExitDialog = root;
    Label(w, "Message", "Tell us how you like the ride before you go.", 34, {0.5f, 1.f}, {0, -170},
          {800, 60}, Palette::Muted);
    menu->RateUsExit =
        RatingStars(w, "RateUsExit", {0.5f, 0.5f}, {0, 10}, menu, &MainMenuScript::CheckRateUsExit);
    MakeButton(w, "Yes", "QUIT", {0.5f, 0.f}, {-180, 90}, {300, 100},
               Call(menu, &MainMenuScript::ExitYesClick), Palette::Negative);
    MakeButton(w, "No", "STAY", {0.5f, 0.f}, {180, 90}, {300, 100},
               Call(menu, &MainMenuScript::ExitNoClick), Palette::Positive);
    root->SetActive(false);

    // The profile bar's dialog: edit the profile or stay.
    GameObject* aroot = nullptr;
    GameObject* a = Dialog(m.canvas, "AvatarExitDialog", {800, 520}, "DRIVER PROFILE", &aroot);
    menu->AvatarExitDialog = aroot;
    Image* avatar = Icon(a, "Avatar", "avatar0", {0.5f, 0.5f}, {-230, 20}, 150);
    Image* logo = Icon(a, "Logo", "logo0", {0.5f, 0.5f}, {230, 20}, 150);
    Text* name = Label(a, "PlayerName", "PLAYER", 44, {0.5f, 0.5f}, {0, 20}, {300, 70});
    name->bold = true;
    name->bestFit = true;
    // Joins the lists that also hold the profile bar's widgets, so this copy is reached through
    // the same lists.
    m.avatarBars.push_back(avatar);
    m.logoBars.push_back(logo);
    m.nameLabels.push_back(name);
    // The listeners outlive this function, so they capture a checked handle by value.
    Ref<GameObject> dialog(aroot);
    auto close = [dialog] {
        if (dialog) dialog->SetActive(false);
    };
    Button* edit = MakeButton(a, "Edit", "EDIT", {0.5f, 0.f}, {-170, 80}, {280, 96},
                              Call(m.profile, &PlayerProfile::ProfileBtn), Palette::Positive);
    edit->onClick.AddListener(close);
    // No handler is passed in; sound and closing are added as separate listeners.
    Button* stay =
        MakeButton(a, "Close", "CLOSE", {0.5f, 0.f}, {170, 80}, {280, 96}, nullptr, Palette::Muted);
    stay->onClick.AddListener([] { SoundManager::Click(); });
    stay->onClick.AddListener(close);
    aroot->SetActive(false);
}
