/*
 * Builds the driver profile screen and its two picture choosers, and hands their parts to the
 * PlayerProfile in the menu context, which must be set beforehand. Presses go straight to that
 * component's methods; no choice is stored here. The choosers hang from the canvas rather than the
 * profile panel and are created after it, so they open on top of it. Both start hidden, while the
 * profile panel itself is not switched off here.
 */
#include "content/menu/AvatarFace.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "rewards/PlayerProfile.h"

using namespace Ui;
using namespace MenuWidgets;

namespace {
// The chooser's grid has two rows of three. A seventh picture would land on the fourth, and
// avatars would also need another face in AvatarFace.
constexpr int kPictures = 6;

// A chooser of six pictures; child 0 of each picture is its selected mark.
GameObject* Chooser(GameObject* canvas, const std::string& name, const std::string& title,
                    const std::string& stem, PlayerProfile* profile,
                    void (PlayerProfile::*select)(int), void (PlayerProfile::*close)(),
                    std::vector<Ref<GameObject>>& pictures) {
    GameObject* root = nullptr;
    GameObject* w = Dialog(canvas, name, {1100, 640}, title, &root);
    for (int i = 0; i < kPictures; ++i) {
        // Columns at -300, 0 and 300; the first three pictures form the upper row. Picture 4 gives
        // 4 % 3 = 1, so x = 0 and y = -150.
        float x = (float(i % 3) - 1.f) * 300.f, y = i < 3 ? 90.f : -150.f;
        Button* b = MakeButton(w, stem + std::to_string(i), "", {0.5f, 0.5f}, {x, y}, {200, 200},
                               Call(profile, select, i), Color::White());
        Image* img = b->gameObject()->GetComponent<Image>().get();
        // The sprite name ends in the same index that the press passes to `select`, so "logo3"
        // calls it with 3.
        img->sprite = stem + std::to_string(i);
        b->gameObject()->AddComponent<AvatarFace>(); // draws only over an avatar
        // The face is a component and takes no child slot, which leaves child 0 to this mark. Add
        // further children after it.
        Marker(b->gameObject(), "Selected", {200, 200})->SetActive(false);
        // Appended in index order, so the entry's position matches the index given to `select`,
        // provided the list was empty at the start.
        pictures.push_back(b->gameObject());
    }
    IconButton(w, "Close", "close", "", {1.f, 1.f}, {-60, -60}, {90, 90}, Call(profile, close),
               Palette::Negative);
    // Hide the root, not the window, or the dim layer would stay over the menu.
    root->SetActive(false);
    return root;
}

// `y` is the centre of the input box measured from the parent's top edge, with the caption 62
// above it: -110 puts the caption at -48.
InputField* Field(GameObject* parent, const std::string& name, const std::string& caption,
                  const std::string& placeholder, float y) {
    Label(parent, name + "Caption", caption, 30, {0.5f, 1.f}, {0, y + 62}, {700, 44},
          Palette::Muted, TextAnchor::MiddleLeft);
    return MakeInputField(parent, name, placeholder, {0.5f, 1.f}, {0, y}, {700, 90}, 16);
}
} // namespace

void BuildProfilePanel(MenuContext& m) {
    PlayerProfile* p = m.profile;
    GameObject* panel = Panel(m.canvas, "ProfilePanel", Color::Hex(0x0b1626));
    p->PlayerProfilePanel = panel;
    GameObject* w = Card_(panel, "Window", {0.5f, 0.5f}, {0, 0}, {1500, 740});
    Title(w, "DRIVER PROFILE", {0.5f, 1.f}, {0, -70}, 64)->color = Gold;
    Label(w, "Hint", "Name your driver and your bus company.", 32, {0.5f, 1.f}, {0, -135},
          {1200, 50}, Palette::Muted);

    // Pictures on the left, the two fields on the right.
    Image* avatar = Icon(w, "Avatar", "avatar0", {0.f, 0.5f}, {210, 60}, 200);
    IconButton(w, "ChooseAvatar", "person", "AVATAR", {0.f, 0.5f}, {210, -100}, {250, 86},
               Call(p, &PlayerProfile::ChooseAvatar));
    Image* logo = Icon(w, "Logo", "logo0", {0.f, 0.5f}, {490, 60}, 200);
    IconButton(w, "ChooseLogo", "home", "LOGO", {0.f, 0.5f}, {490, -100}, {250, 86},
               Call(p, &PlayerProfile::ChooseLogo));
    // Registers both pictures with the others that show the profile. The avatar is created as
    // "avatar0" because Icon adds the face only when the first sprite name starts with "avatar".
    m.avatarBars.push_back(avatar);
    m.logoBars.push_back(logo);

    // A separate container lets both fields count their offsets from its own top edge, so the pair
    // can be moved as one.
    GameObject* fields = GameObject::Create("Fields", w);
    fields->layer = 5;
    Place(fields, {1.f, 0.5f}, {-400, 40}, {720, 400});
    InputField* name = Field(fields, "NameField", "DRIVER NAME", "Your name", -110);
    InputField* company = Field(fields, "CompanyField", "COMPANY", "Your company", -290);
    p->inputFieldName = name;
    p->inputFieldCompanyName = company;
    p->TextInputName = name->gameObject();
    p->TextInputCompanyName = company->gameObject();

    IconButton(w, "Save", "check", "SAVE", {0.5f, 0.f}, {0, 90}, {420, 110},
               Call(p, &PlayerProfile::SaveClick), Palette::Positive);

    p->AvatarPanel =
        Chooser(m.canvas, "AvatarPanel", "CHOOSE AVATAR", "avatar", p,
                &PlayerProfile::OnSelectAvatar, &PlayerProfile::CloseAvatarPanel, p->avatars);
    p->LogoPanel = Chooser(m.canvas, "LogoPanel", "CHOOSE LOGO", "logo", p,
                           &PlayerProfile::OnSelectLogo, &PlayerProfile::CloseLogoPanel, p->logos);
}
