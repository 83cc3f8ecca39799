/*
 * Builds the level selection panel with one row of level buttons for each of the three modes. The
 * LevelSelectionScript created here receives the rows and their button lists, and handles level
 * choice, play, back and the reward button. The rows occupy the same place and start hidden, so
 * only one should be active at a time. The coins manager and the controllers object must exist
 * before this runs.
 */
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "effects/AnimatorIgnoreTimeScale.h"
#include "menus/LevelSelectionScript.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Shine.h"
#include "rewards/CoinsManager.h"

using namespace Ui;
using namespace MenuWidgets;

namespace {
// One mode's five level buttons: child 2 the lock, child 3 the current marker.
GameObject* LevelRow(GameObject* panel, const std::string& name, const std::string& modeCaption,
                     Color color, LevelSelectionScript* levels, std::vector<Ref<Button>>& buttons,
                     void (LevelSelectionScript::*inhouse)()) {
    GameObject* content = GameObject::Create(name, panel);
    content->layer = 5;
    Fill(content);
    Label(content, "Mode", modeCaption, 40, {0.5f, 1.f}, {0, -250}, {800, 60}, color)->bold = true;
    for (int i = 0; i < LevelSelectionScript::kLevels; ++i) {
        // Buttons are 320 apart around the centre: i = 0 gives x -640, i = 2 gives 0 and i = 4
        // gives 640, leaving gaps of 40. The 2 centres a row of five, so it must change with
        // kLevels. LoadLevel gets the zero-based index, while the label shows i + 1.
        Button* b = MakeButton(content, "Level" + std::to_string(i), "", {0.5f, 0.5f},
                               {(float(i) - 2.f) * 320.f, 40}, {280, 320},
                               Call(levels, &LevelSelectionScript::LoadLevel, i), color);
        GameObject* g = b->gameObject();
        g->GetComponent<Image>()->cornerRadius = 32.f;
        Label(g, "Caption", "LEVEL", 36, {0.5f, 1.f}, {0, -50}, {260, 50}, Color(1, 1, 1, 0.85f));
        Text* n =
            Label(g, "Number", std::to_string(i + 1), 150, {0.5f, 0.5f}, {0, -10}, {260, 180});
        n->bold = true;
        // Creation order fixes the child indices: Caption and Number come first, so this is child
        // 2 and the marker child 3. Add new children after those.
        GameObject* lock = ImageObject(g, "Lock", {0.5f, 0.5f}, {0, 0}, {280, 320},
                                       Color::Hex(0x0b1626, 0.72f), ImageShape::Rounded);
        lock->GetComponent<Image>()->cornerRadius = 32.f;
        // Lets a tap on a locked level through to the button beneath, so LoadLevel still runs for
        // it.
        lock->GetComponent<Image>()->raycastTarget = false;
        Padlock(lock, "LockIcon", {1.f, 1.f}, {-48, -48}, 64);
        Label(lock, "Hint", "WATCH TO UNLOCK", 24, {0.5f, 0.f}, {0, 34}, {260, 40}, Palette::Muted);
        GameObject* current = Card_(g, "Current", {0.5f, 0.f}, {0, -6}, {220, 56}, Gold);
        Label(current, "Text", "PLAY NEXT", 28, {0.5f, 0.5f}, {0, 0}, {210, 50},
              Color::Hex(0x1d2f4a))
            ->bold = true;
        current->SetActive(false);
        // The shine and the pulse are set up on the button but start switched off, like the
        // marker.
        g->AddComponent<Shine>()->SetEnabled(false);
        auto* pulse = g->AddComponent<Animator>();
        pulse->clip = Animator::Clip::Pulse;
        pulse->period = 1.2f;
        pulse->amplitude = 0.05f;
        pulse->SetEnabled(false);
        g->AddComponent<AnimatorIgnoreTimeScale>(); // pulses on in a paused menu too
        // Appended in loop order, so the list index equals the level index given to LoadLevel.
        buttons.push_back(b);
    }
    IconButton(content, "Inhouse", "share", "MORE GAMES", {0.f, 0.f}, {210, 190}, {320, 96},
               Call(levels, inhouse));
    content->SetActive(false);
    return content;
}
} // namespace

void BuildLevelPanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "LevelSelectionPanel", Color::Hex(0x0b1626, 0.86f));
    m.levelPanel = panel;
    // Hosted on the controllers object rather than the panel, so the script stays active while the
    // panel is hidden.
    auto* levels = m.controllers->AddComponent<LevelSelectionScript>();
    m.levels = levels;
    levels->BLevelPanel = panel;

    Title(panel, "SELECT LEVEL", {0.5f, 1.f}, {0, -175}, 72);
    IconButton(panel, "Back", "back", "", {0.f, 1.f}, {90, -80}, {110, 110},
               Call(levels, &LevelSelectionScript::Back));
    m.coins->coinTxt.push_back(CoinBadge(panel, "Coins", {1.f, 1.f}, {-250, -70}));
    Button* free =
        IconButton(panel, "FreeCoins", "video", "+1000", {1.f, 1.f}, {-250, -200}, {300, 96},
                   Call(levels, &LevelSelectionScript::GiveRewardOnClick), Video);
    GuardWithTimer(m, 2, free);

    // LevelRow returns the row's root and fills the mode's button list through the reference
    // passed in.
    levels->CityModeLevelsContent =
        LevelRow(panel, "CityLevels", "CITY", Color::Hex(0x2e86de), levels,
                 levels->CityModeTotalLevels, &LevelSelectionScript::InhouseCity);
    levels->OffroadLevelsContent =
        LevelRow(panel, "OffroadLevels", "OFFROAD", Color::Hex(0x27ae60), levels,
                 levels->OffroadModeTotalLevels, &LevelSelectionScript::InhouseOffroad);
    levels->HighwayLevelsContent =
        LevelRow(panel, "HighwayLevels", "HIGHWAY", Color::Hex(0xe67e22), levels,
                 levels->HighwayModeTotalLevels, &LevelSelectionScript::InhouseHighway);

    IconButton(panel, "Play", "play", "PLAY", {1.f, 0.f}, {-250, 190}, {380, 130},
               Call(levels, &LevelSelectionScript::SelectLevelClick), Palette::Positive);
    panel->SetActive(false);
}
