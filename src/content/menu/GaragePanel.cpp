#include "content/audio/SoundBank.h"
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "effects/OnEnableEvent.h"
#include "effects/ShowroomFraming.h"
#include "menus/BVehicleSelectionScript.h"
#include "rewards/CoinsManager.h"

using namespace Ui;
using namespace MenuWidgets;

namespace {
// The browsing arrows (the left one from the centre, the right one from the
// right edge), the price tag's and the coin button's heights, and the gap the
// bus on show keeps from them, in reference pixels.
constexpr float kArrow = 120.f, kLeftArrowX = -150.f, kRightArrowX = -110.f, kArrowY = -120.f;
constexpr float kPriceTagY = 320.f, kFreeCoinsY = -200.f, kBarHeight = 96.f;
constexpr float kFrameGap = 24.f;

// Makes a message card slightly above the middle of its parent and hides it at once, so the caller
// only has to activate the returned object to show the message.
GameObject* Notice(GameObject* parent, const std::string& name, const std::string& text,
                   Color color) {
    GameObject* n = Card_(parent, name, {0.5f, 0.62f}, {0, 0}, {760, 200}, color);
    Label(n, "Message", text, 46, {0.5f, 0.5f}, {0, 0}, {700, 160})->bold = true;
    n->SetActive(false);
    return n;
}
} // namespace

// Gives code outside this file the same card as the file-local helper, so notices in other panels
// look alike.
GameObject* GarageNotice(GameObject* parent, const std::string& name, const std::string& text,
                         Color color) {
    return Notice(parent, name, text, color);
}

void BuildGaragePanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "VehicleSelectionPanel", Color::Clear());
    m.garagePanel = panel;
    panel->GetComponent<Image>()->raycastTarget = false;

    // The drag area for orbiting the bus lies under every other widget.
    GameObject* drag = Panel(panel, "DragArea", Color::Clear());
    drag->AddComponent<EventTrigger>();
    drag->SetActive(false);

    auto* g = panel->AddComponent<BVehicleSelectionScript>();
    for (GameObject* bus : m.buses) g->TotalCars.push_back(bus);
    for (const BusProfile& bus : BusCatalogue()) {
        g->TotalCarPrice.push_back(bus.price);
        g->GiveRewardAdNo.push_back(bus.videos);
        g->speed.push_back(bus.speed);
        g->handling.push_back(bus.handling);
        g->brake.push_back(bus.brake);
        g->grip.push_back(bus.grip);
        g->truckSkill.push_back(bus.skill);
    }
    g->SpawnPoint = m.spawnPoint;
    g->VehiclePanel = panel;
    g->uiDragPanel = drag;
    g->VehicleFallSound = SoundBank::Source(panel, "VehicleFallSound", "click2", false);
    g->garageAnimator = m.camera->AddComponent<Animator>();
    g->garageAnimator->SetEnabled(false);
    panel->AddComponent<OnEnableEvent>()->OnEnbledEvent.AddListener(
        Call(g, &BVehicleSelectionScript::GarageAnimaor));

    // Top bar.
    IconButton(panel, "Back", "back", "", {0.f, 1.f}, {90, -80}, {110, 110},
               Call(g, &BVehicleSelectionScript::BackBtn));
    Title(panel, "GARAGE", {0.f, 1.f}, {380, -80}, 64)->alignment = TextAnchor::MiddleLeft;
    panel->FindChild("Title")->GetComponent<RectTransform>()->sizeDelta = {400, 100};
    Text* coins = CoinBadge(panel, "TotalCoins", {1.f, 1.f}, {-250, -70});
    m.coins->coinTxt.push_back(coins);
    g->TotalCoins = panel->FindChild("TotalCoins");
    Button* free =
        IconButton(panel, "FreeCoins", "video", "+1000", {1.f, 1.f}, {-250, kFreeCoinsY},
                   {300, kBarHeight}, Call(g, &BVehicleSelectionScript::GiveReward), Video);
    GuardWithTimer(m, 3, free);

    // Stats card on the left.
    GameObject* card = Card_(panel, "Stats", {0.f, 0.5f}, {300, 40}, {520, 520});
    Title(card, "BUS STATS", {0.5f, 1.f}, {0, -50}, 40);
    g->Speedfill = StatBar(card, "Speed", "SPEED", {0.5f, 1.f}, {0, -130}, 460);
    g->handlingfill = StatBar(card, "Handling", "HANDLING", {0.5f, 1.f}, {0, -200}, 460);
    g->Brakefill = StatBar(card, "Brake", "BRAKE", {0.5f, 1.f}, {0, -270}, 460);
    g->Gripfill = StatBar(card, "Grip", "GRIP", {0.5f, 1.f}, {0, -340}, 460);
    g->TruckSkillFill = StatBar(card, "Skill", "SKILL", {0.5f, 1.f}, {0, -410}, 460);
    Label(card, "SkillCaption", "DRIVER SKILL", 28, {0.5f, 0.f}, {-60, 50}, {260, 50},
          Palette::Muted);
    g->SkillsText = Label(card, "SkillsText", "0", 44, {0.5f, 0.f}, {120, 50}, {120, 60}, Gold);
    g->SkillsText->bold = true;

    // Browsing arrows beside the bus, and its price tag below it.
    IconButton(panel, "Left", "left", "", {0.5f, 0.5f}, {kLeftArrowX, kArrowY}, {kArrow, kArrow},
               Call(g, &BVehicleSelectionScript::LeftBtn));
    IconButton(panel, "Right", "right", "", {1.f, 0.5f}, {kRightArrowX, kArrowY}, {kArrow, kArrow},
               Call(g, &BVehicleSelectionScript::RightBtn));
    // The bus on show keeps inside the area between the arrows, above its price
    // tag and below the coin buttons, whatever its length and the screen's shape.
    GameObject* frame = GameObject::Create("ShowroomFrame", panel);
    frame->layer = 5;
    auto* area = frame->AddComponent<RectTransform>();
    area->Stretch(
        kLeftArrowX + kArrow * 0.5f + kFrameGap, kPriceTagY + kBarHeight * 0.5f + kFrameGap,
        -kRightArrowX + kArrow * 0.5f + kFrameGap, -kFreeCoinsY + kBarHeight * 0.5f + kFrameGap);
    area->anchorMin.x = 0.5f;
    auto* framing = m.camera->AddComponent<ShowroomFraming>();
    framing->frame = area;
    for (GameObject* bus : m.buses) framing->buses.push_back(bus);
    GameObject* tag = Card_(panel, "PriceTag", {1.f, 0.f}, {-640, kPriceTagY}, {420, kBarHeight},
                            Color::Hex(0x0b1626, 0.9f));
    g->Lock = Padlock(tag, "Lock", {0.f, 0.5f}, {52, 0}, 64);
    // Centred in the tag: the padlock (left) shows only beside a price, which is short.
    g->CarPriceText = Label(tag, "CarPriceText", "PURCHASED", 44, {0.5f, 0.5f}, {0, 0}, {320, 80});
    g->CarPriceText->bold = true;

    // Play, or the three ways to unlock a locked bus.
    Button* play = IconButton(panel, "Play", "play", "PLAY", {1.f, 0.f}, {-270, 170}, {380, 120},
                              Call(g, &BVehicleSelectionScript::PlayBtn), Palette::Positive);
    g->Play = play->gameObject();
    GameObject* buy = GameObject::Create("CarBuy", panel);
    buy->layer = 5;
    Fill(buy);
    g->CarBuy = buy;
    IconButton(buy, "Buy", "coin", "BUY", {1.f, 0.f}, {-270, 170}, {380, 120},
               Call(g, &BVehicleSelectionScript::BuyBtn), Palette::AccentDark);
    Button* unlock = IconButton(buy, "WatchVideo", "video", "UNLOCK", {1.f, 0.f}, {-640, 170},
                                {320, 120}, Call(g, &BVehicleSelectionScript::RewardAd), Video);
    // The video count in the corner, above the caption's capitals.
    g->RewardAdText = Label(unlock->gameObject(), "RewardAdText", "(0)", 26, {1.f, 1.f}, {-36, -20},
                            {70, 34}, Gold);
    IconButton(buy, "Try", "engine", "TRY", {1.f, 0.f}, {-980, 170}, {300, 120},
               Call(g, &BVehicleSelectionScript::OnBusTryButton), Sky);

    g->NoCashPanel = Notice(panel, "NoCashPanel", "Not enough coins!", Palette::Negative);
    MakeButton(g->NoCashPanel.get(), "OK", "OK", {1.f, 0.f}, {-70, 40}, {110, 60},
               Call(g, &BVehicleSelectionScript::NoCashOk), Palette::Muted);
    g->CongratulationsPanel = Notice(panel, "CongratulationsPanel",
                                     "Congratulations! The bus is yours.", Palette::Positive);
    g->RewardSuccessPanel =
        Notice(panel, "RewardSuccessPanel", "Reward received!", Palette::Positive);
    panel->SetActive(false);
}
