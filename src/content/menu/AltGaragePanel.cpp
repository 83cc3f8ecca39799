/*
 * Builds the garage panel, where the player steps through the vehicles and buys, selects or tries
 * one. It adds a VehicleSelection to the panel, fills its per-vehicle lists, and hands it the
 * texts, bars, buttons and notices it works with; the buttons call back into that component.
 * m.canvas and m.buses must be filled before the call, and m.garagePanel is set by it. The panel
 * is left hidden.
 */
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "menus/VehicleSelection.h"
#include "rewards/RewardedVideo.h"

using namespace Ui;
using namespace MenuWidgets;

GameObject* GarageNotice(GameObject* parent, const std::string& name, const std::string& text,
                         Color color);

void BuildAltGaragePanel(MenuContext& m) {
    GameObject* panel = Panel(m.canvas, "VehicleSelectionPanel", Color::Clear());
    // The clear image has nothing to click, so it must not catch pointer input meant for what lies
    // behind it.
    panel->GetComponent<Image>()->raycastTarget = false;
    m.garagePanel = panel;
    auto* g = panel->AddComponent<VehicleSelection>();
    g->vehcicleselectionPanel = panel;
    // The lists run in parallel: entry i of each belongs to the same vehicle, so they have to be
    // filled together and in this order. m.buses needs at least kAltVehicles entries.
    for (int i = 0; i < MenuConfig::kAltVehicles; ++i) {
        g->vehicles.push_back(m.buses[size_t(i)]);
        const BusProfile& bus = BusAt(i);
        g->vehicleprice.push_back(bus.price);
        g->speed.push_back(bus.speed);
        g->handling.push_back(bus.handling);
        g->grip.push_back(bus.grip);
        g->brake.push_back(bus.brake);
    }
    // These names count from 1 and BusAt from 0, so vehicle 5 is BusAt(4). The first vehicle's
    // price is stored only in vehicleprice[0].
    g->Vehicle2Price = BusAt(1).price;
    g->Vehicle3Price = BusAt(2).price;
    g->Vehicle4Price = BusAt(3).price;
    g->Vehicle5Price = BusAt(4).price;

    IconButton(panel, "Back", "back", "", {0.f, 1.f}, {90, -80}, {110, 110},
               Call(g, &VehicleSelection::BackButtonFun));
    Title(panel, "GARAGE", {0.f, 1.f}, {380, -80}, 64)->alignment = TextAnchor::MiddleLeft;
    panel->FindChild("Title")->GetComponent<RectTransform>()->sizeDelta = {400, 100};
    g->TotalEarningTxt = CoinBadge(panel, "Cash", {1.f, 1.f}, {-250, -70}, " $ 0");
    // A video may finish after the garage is gone, so the closures below hold this Ref and test it
    // before each use.
    Ref<VehicleSelection> ref(g);
    // The reward buttons: without network the garage's own notice; with it a
    // video whose success pays (or lends the vehicle) and whose failure shows
    // the no-video notice.
    auto video = [ref](void (VehicleSelection::*reward)()) {
        // The reward is passed in as a member function, so the +1000 and TRY buttons share this
        // one path and differ only in what a finished video calls.
        return [ref, reward] {
            if (!ref) return;
            ref->Reward();
            if (!RewardedVideo::NetworkReachable()) return;
            RewardedVideo::Request(
                [ref, reward] {
                    if (ref) (ref.get()->*reward)();
                },
                [ref] {
                    if (ref) ref->AdNotAvailable();
                });
        };
    };
    IconButton(panel, "FreeCash", "video", "+1000", {1.f, 1.f}, {-250, -200}, {300, 96},
               video(&VehicleSelection::GiveCoinsReward), Video);

    GameObject* card = Card_(panel, "Stats", {0.f, 0.5f}, {300, 40}, {520, 470});
    Title(card, "VEHICLE", {0.5f, 1.f}, {0, -50}, 40);
    // The names are stacked on one spot, to be shown one at a time. vehicleList keeps them in the
    // same index order as the lists above.
    for (int i = 0; i < MenuConfig::kAltVehicles; ++i) {
        Text* name = Label(card, "Name" + std::to_string(i), BusAt(i).name, 36, {0.5f, 1.f},
                           {0, -115}, {480, 56}, Gold);
        name->bold = true;
        g->vehicleList.push_back(name->gameObject());
    }
    // The four bars sit 70 units apart, from -190 down to -400 in a card 470 high, so a fifth row
    // would not fit.
    g->Speedfill = StatBar(card, "Speed", "SPEED", {0.5f, 1.f}, {0, -190}, 460);
    g->handlingfill = StatBar(card, "Handling", "HANDLING", {0.5f, 1.f}, {0, -260}, 460);
    g->Gripfill = StatBar(card, "Grip", "GRIP", {0.5f, 1.f}, {0, -330}, 460);
    g->Brakefill = StatBar(card, "Brake", "BRAKE", {0.5f, 1.f}, {0, -400}, 460);

    IconButton(panel, "Left", "left", "", {0.5f, 0.5f}, {-150, -120}, {120, 120},
               Call(g, &VehicleSelection::LeftFun));
    IconButton(panel, "Right", "right", "", {1.f, 0.5f}, {-110, -120}, {120, 120},
               Call(g, &VehicleSelection::RightFun));
    GameObject* tag =
        Card_(panel, "PriceTag", {1.f, 0.f}, {-640, 320}, {420, 96}, Color::Hex(0x0b1626, 0.9f));
    g->vehiclepricetxt = Label(tag, "Price", "Own", 44, {0.5f, 0.5f}, {0, 0}, {380, 80});
    g->vehiclepricetxt->bold = true;

    // SELECT and BUY share one place, one size and one handler, so only one of them should be
    // visible at a time; NextBtnFun serves both.
    g->SelectBtn =
        IconButton(panel, "Select", "play", "SELECT", {1.f, 0.f}, {-270, 170}, {380, 120},
                   Call(g, &VehicleSelection::NextBtnFun), Palette::Positive);
    g->buyBtn = IconButton(panel, "Buy", "coin", "BUY", {1.f, 0.f}, {-270, 170}, {380, 120},
                           Call(g, &VehicleSelection::NextBtnFun), Palette::AccentDark);
    IconButton(panel, "Try", "engine", "TRY", {1.f, 0.f}, {-640, 170}, {320, 120},
               video(&VehicleSelection::TryBusReward), Sky);

    g->insuficientCash =
        GarageNotice(panel, "insuficientCash", "Not enough cash!", Palette::Negative);
    // The cash notice is the one that gets a button added here, wired to CashOKBtnFun.
    MakeButton(g->insuficientCash.get(), "OK", "OK", {1.f, 0.f}, {-70, 40}, {110, 60},
               Call(g, &VehicleSelection::CashOKBtnFun), Palette::Muted);
    g->internetPanel = GarageNotice(panel, "internetPanel", "No internet connection.", Card);
    g->adnotavailpanel =
        GarageNotice(panel, "adnotavailpanel", "No video available right now.", Card);
    // Hidden last, once the children are built and wired.
    panel->SetActive(false);
}
