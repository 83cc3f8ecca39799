/*
 * Plays through the menu's garage and checks what it shows against what it saves: browsing, buying
 * with coins or videos, trying a bus, and the alternative garage with its own cash. Each scenario
 * seeds the saved values through a callback given to the menu harness, opens the panel directly,
 * then taps buttons by their scene path. The last test leaves the shop logic aside and projects
 * each bus's vertices through the showroom camera, to compare its place on the screen with the
 * laid-out buttons.
 */
#include "app/SavedState.h"
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuOptions.h"
#include "menus/BVehicleSelectionScript.h"
#include "menus/MenuDriver.h"
#include "menus/VehicleSelection.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

namespace {
const std::string G = P + "VehicleSelectionPanel/";

// The garage opened straight from the main menu, on bus `bus`.
Harness Garage(std::function<void()> before = nullptr) {
    // Saved values and options belong in `before`: the menu's start already acts on them, for
    // instance by ending tries, so setting them after this call would be too late.
    Harness h = Menu(std::move(before));
    h.find(P + "VehicleSelectionPanel")->SetActive(true);
    h.Step();
    return h;
}
std::string PriceText(Harness& h) {
    return h.find(G + "PriceTag/CarPriceText")->GetComponent<Text>()->text;
}
// Goes only to the right and relies on the wrap: from bus 5 to bus 2 it passes 6, 0 and 1. An
// index outside the showroom would never be reached and the loop would not end.
void BrowseTo(Harness& h, int bus) {
    while (BVehicleSelectionScript::instance->CarIndex != bus) h.Tap(G + "Right");
}

// The screen rectangle of every vertex the bus on show draws, seen by the
// showroom camera on a screen of `screen`; and the furthest any of them lies
// from the turntable's axis.
struct OnScreen {
    UiRect rect;
    float reach = 0.f;
};
OnScreen BusOnScreen(GameObject* bus, const Camera& cam, Vector2 screen, Vector3 axis) {
    const Transform& eye = cam.transform();
    // View is applied first, then projection. The aspect ratio comes from the `screen` argument,
    // so the caller must give the camera's own glide the same size through Screen.
    const Matrix4 toClip = CameraMath::Projection(cam.fieldOfView, screen.x / screen.y,
                                                  cam.nearClipPlane, cam.farClipPlane) *
                           CameraMath::View(eye.position(), eye.rotation());
    // Starts inside out so that the first vertex sets both corners. A bus that draws nothing keeps
    // a negative width and height, which fails the size check at the end of the view test.
    Vector2 mn(1e9f), mx(-1e9f);
    float reach = 0.f;
    for (const Ref<MeshRenderer>& r : bus->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        const Matrix4 world = r->transform().localToWorldMatrix();
        for (const Vector3& v : r->mesh->vertices) {
            const Vector4 p = world * Vector4(v, 1.f);
            // Height is left out: only the horizontal distance decides whether the bus stays over
            // the turntable.
            reach = std::max(reach, glm::length(Vector2(p.x - axis.x, p.z - axis.z)));
            const Vector4 c = toClip * p;
            // Dividing by w gives -1 to 1 across the view, then scaled to pixels: 0.5 on a 1280
            // wide screen lands at 960. This holds only for vertices in front of the camera, where
            // w is positive.
            const Vector2 s((c.x / c.w + 1.f) * 0.5f * screen.x,
                            (c.y / c.w + 1.f) * 0.5f * screen.y);
            mn = glm::min(mn, s);
            mx = glm::max(mx, s);
        }
    }
    return {{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}, reach};
}
// Edges that merely touch do not overlap: a box from 0 to 10 and one starting at 10 are clear of
// each other.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

TEST(Garage, FreshInstallShowsBusZeroOwnedAndEveryOtherBusWithItsPrice) {
    Harness h = Garage();
    EXPECT_EQ(PriceText(h), "PURCHASED");
    EXPECT_TRUE(h.active(G + "Play"));
    EXPECT_FALSE(h.active(G + "CarBuy"));
    for (int bus = 1; bus < MenuConfig::kBuses; ++bus) {
        h.Tap(G + "Right");
        EXPECT_EQ(PriceText(h), std::to_string(BusAt(bus).price) + "$");
        EXPECT_TRUE(h.active(G + "PriceTag/Lock"));
        EXPECT_TRUE(h.active(G + "CarBuy/Buy"));
        EXPECT_FALSE(h.active(G + "Play"));
        // One bus stands on the spawn point at a time.
        for (int other = 0; other < MenuConfig::kBuses; ++other)
            EXPECT_EQ(h.active("MainMenu/Gerage/Buses/Bus" + std::to_string(other)), other == bus);
    }
    h.Tap(G + "Right"); // wraps from bus 6 to bus 0
    EXPECT_EQ(BVehicleSelectionScript::instance->CarIndex, 0);
    h.Tap(G + "Left"); // and back
    EXPECT_EQ(BVehicleSelectionScript::instance->CarIndex, 6);
    EXPECT_TRUE(h.active("MainMenu/Gerage/Buses/Bus6"));
    EXPECT_FALSE(h.active("MainMenu/Gerage/Buses/Bus0"));
}

TEST(Garage, BuyingTakesExactlyThePriceAndOneCoinLessIsNotEnough) {
    const int price = BusAt(1).price;
    struct Case {
        int coins;
        bool bought;
    };
    // The exact price must be enough, so the comparison includes equality; the third case shows
    // that only the price is taken and 500 coins remain.
    for (Case c : {Case{price, true}, {price - 1, false}, {price + 500, true}}) {
        Harness h = Garage([&] { Score.Set(c.coins); });
        BrowseTo(h, 1);
        h.Tap(G + "CarBuy/Buy");
        EXPECT_EQ(BuyVehicle[1].Get(), c.bought ? 1 : 0) << c.coins;
        EXPECT_EQ(Score.Get(), c.bought ? c.coins - price : c.coins) << c.coins;
        EXPECT_EQ(h.active(G + "NoCashPanel"), !c.bought);
        EXPECT_EQ(h.active(G + "CongratulationsPanel"), c.bought);
        EXPECT_EQ(h.active(G + "Play"), c.bought);
        EXPECT_EQ(PriceText(h), c.bought ? "PURCHASED" : std::to_string(price) + "$");
        EXPECT_EQ(h.find(G + "TotalCoins/Amount")->GetComponent<Text>()->text,
                  std::to_string(Score.Get()));
        // Both notices have to close by themselves within this time, with no tap.
        h.RunFor(2.1f);
        EXPECT_FALSE(h.active(G + "NoCashPanel"));
        EXPECT_FALSE(h.active(G + "CongratulationsPanel"));
    }
}

TEST(Garage, PlayOnALockedBusShowsTheNoticeAndWritesNothing) {
    Harness h = Garage();
    BrowseTo(h, 2);
    // Called directly because the Play button is hidden on a locked bus and could not be tapped.
    BVehicleSelectionScript::instance->PlayBtn();
    EXPECT_TRUE(h.active(G + "NoCashPanel"));
    // The argument is the fallback for a value never stored, so getting -1 back shows that nothing
    // was written; a plain Get could not tell that from bus 0.
    EXPECT_EQ(Vehicle.Get(-1), -1);
}

TEST(Garage, VideoCountsUnlockAfterThatManyVideos) {
    for (int bus = 1; bus < MenuConfig::kBuses; ++bus) {
        Harness h = Garage();
        BrowseTo(h, bus);
        // A bus listed with 0 videos still takes one. With 3, the label reads (2) and then (1),
        // and the tap after the loop unlocks the bus.
        int videos = std::max(1, BusAt(bus).videos);
        for (int v = 1; v < videos; ++v) {
            h.Tap(G + "CarBuy/WatchVideo");
            EXPECT_EQ(BuyVehicle[bus].Get(), 0) << bus << " after " << v;
            EXPECT_EQ(h.find(G + "CarBuy/WatchVideo/RewardAdText")->GetComponent<Text>()->text,
                      "(" + std::to_string(videos - v) + ")");
        }
        h.Tap(G + "CarBuy/WatchVideo");
        EXPECT_EQ(BuyVehicle[bus].Get(), 1) << bus;
        EXPECT_TRUE(h.active(G + "Play"));
    }
}

TEST(Garage, TriedBusDrivesThisVisitAndIsLockedAgainAtTheNextMenuStart) {
    {
        // The inner scope ends this menu before the next one is built.
        Harness h = Garage();
        BrowseTo(h, 3);
        h.Tap(G + "CarBuy/Try");
        EXPECT_EQ(TryBus[3].Get(), 1);
        // A tried bus reads "Purchased", while an owned one reads "PURCHASED"; the case of the
        // letters tells the two apart.
        EXPECT_EQ(PriceText(h), "Purchased");
        ConfirmBus(h);
        EXPECT_EQ(Vehicle.Get(), 3);
        EXPECT_TRUE(h.active(P + "ModePanel"));
    }

    // The next menu scene: the try is over and the garage opens on bus 3 locked.
    Harness again = Garage([] {
        // Sets the state a try leaves behind once more, so this half does not depend on what the
        // first one saved.
        TryBus[3].Set(1);
        Vehicle.Set(3);
    });
    EXPECT_EQ(TryBus[3].Get(), 0);
    EXPECT_EQ(BVehicleSelectionScript::instance->CarIndex, 3);
    EXPECT_TRUE(again.active(G + "CarBuy/Buy"));
    EXPECT_FALSE(again.active(G + "Play"));
}

TEST(Garage, AStoredBusIndexOutsideTheShowroomIsClamped) {
    Harness h = Garage([] { Vehicle.Set(42); });
    EXPECT_EQ(BVehicleSelectionScript::instance->CarIndex, 6);
    EXPECT_TRUE(h.active("MainMenu/Gerage/Buses/Bus6"));
}

TEST(AltGarage, KeepsItsOwnCashAndBuysOnlyAboveTheChargePrice) {
    const int charge = BusAt(1).price;
    struct Case {
        int cash;
        bool bought;
    };
    // Unlike the coin garage, cash equal to the price is refused here; one more buys the bus and
    // leaves 1.
    for (Case c : {Case{charge, false}, {charge + 1, true}}) {
        Harness h = Garage([&] {
            MenuOptions::altGarage = true;
            Coin.Set(c.cash);
            // More than enough for the bus, so the refused case also proves that this wallet is
            // not drawn on.
            Score.Set(99999);
        });
        // These slots count from 1: slot 1 is the first bus, owned from the start, and one tap to
        // the right leads to slot 2, which costs the price of BusAt(1).
        EXPECT_EQ(AltGarageVehicle[1].Get(), 1);
        EXPECT_EQ(h.find(G + "Cash/Amount")->GetComponent<Text>()->text,
                  " $ " + std::to_string(c.cash));
        h.Tap(G + "Right");
        h.Step();
        EXPECT_TRUE(h.active(G + "Buy"));
        EXPECT_FALSE(h.active(G + "Select"));
        h.Tap(G + "Buy");
        EXPECT_EQ(AltGarageVehicle[2].Get(), c.bought ? 1 : 0) << c.cash;
        EXPECT_EQ(Coin.Get(), c.bought ? 1 : c.cash);
        EXPECT_EQ(Score.Get(), 99999); // the wallet is not this garage's
        EXPECT_EQ(h.active(G + "insuficientCash"), !c.bought);
        // The Select button follows the purchase only after another frame.
        h.Step();
        EXPECT_EQ(h.active(G + "Select"), c.bought);
    }
    // Confirming passes through the loading bar and an interstitial.
    Harness h = Garage([] { MenuOptions::altGarage = true; });
    h.Tap(G + "Select");
    // The stored choice counts from 0, unlike the ownership slots.
    EXPECT_EQ(Vehicle.Get(-1), 0);
    EXPECT_TRUE(h.active(P + "LoadingPanel"));
    // The switch to the mode panel must fall between 1.9 and 2.1 seconds, with the interstitial
    // already requested by the earlier time.
    h.RunFor(1.9f);
    EXPECT_EQ(h.ads().Count("ShowInterstitial"), 1);
    EXPECT_TRUE(h.active(P + "VehicleSelectionPanel"));
    h.RunFor(0.2f);
    EXPECT_TRUE(h.active(P + "ModePanel"));
    EXPECT_FALSE(h.active(P + "VehicleSelectionPanel"));
    EXPECT_FALSE(h.active(P + "LoadingPanel"));
}

// The menu scene's start ends every try, whether or not the garage opens in
// this visit, and whether the profile editor or the main menu shows first.
TEST(Garage, EveryMenuStartEndsTheTriedBuses) {
    for (int profileSet : {0, 1}) {
        Harness h = Menu([profileSet] {
            SetProfile.Set(profileSet);
            for (int bus = 1; bus <= 6; ++bus) TryBus[bus].Set(1);
        });
        for (int bus = 1; bus <= 6; ++bus) EXPECT_EQ(TryBus[bus].Get(), 0) << bus << profileSet;
        EXPECT_FALSE(h.active(P + "VehicleSelectionPanel"));
    }
}

TEST(Garage, EveryBusStandsOnTheTurntableAndFitsTheViewClearOfTheArrows) {
    Harness h = Garage();
    const Camera& cam = *h.find("MainMenu/Main Camera")->GetComponent<Camera>();
    const Vector3 axis = h.find("MainMenu/Gerage/SpawnPoint")->transform().position();
    // A radius, as reach is measured from the axis.
    const float turntable = 8.f;
    for (Vector2 screen : {Vector2(1280, 720), Vector2(1920, 1080), Vector2(2400, 1080),
                           Vector2(1600, 1200), Vector2(2960, 1440)}) {
        // The game reads its screen size from these globals, so they have to match the size used
        // for the projection and the layout below.
        Screen::width = int(screen.x);
        Screen::height = int(screen.y);
        for (int bus = 0; bus < MenuConfig::kBuses; ++bus) {
            BrowseTo(h, bus);
            h.RunFor(3.f); // the camera glides to its place for this bus
            const std::string at = "bus " + std::to_string(bus) + " at " +
                                   std::to_string(int(screen.x)) + "x" +
                                   std::to_string(int(screen.y));
            const OnScreen seen = BusOnScreen(
                h.find("MainMenu/Gerage/Buses/Bus" + std::to_string(bus)), cam, screen, axis);
            EXPECT_LT(seen.reach, turntable) << at;
            const UiRect& r = seen.rect;
            EXPECT_TRUE(r.x > 0 && r.y > 0 && r.x + r.w < screen.x && r.y + r.h < screen.y)
                << at << " leaves the screen";
            std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
            auto bounds = [&](const std::string& path) {
                for (const UiNode& n : nodes)
                    if (n.object == h.find(G + path)) return n.ScreenBounds();
                // The fatal form of this assertion returns without a value, which a lambda
                // returning a rectangle cannot do, so the failure is recorded and an empty
                // rectangle handed back.
                ADD_FAILURE() << path << " is not laid out";
                return UiRect{};
            };
            for (const char* arrow : {"Left", "Right"})
                EXPECT_FALSE(Overlap(bounds(arrow), r)) << arrow << " covers " << at;
            // And not lost in the distance: it spans most of its area one way.
            const UiRect area = bounds("ShowroomFrame");
            // The larger ratio counts: a bus 900 wide in an area of 1200 passes with 0.75, however
            // low it is.
            EXPECT_GT(std::max(r.w / area.w, r.h / area.h), 0.6f) << at;
        }
    }
    // The globals outlive this test, so later ones would otherwise run with the last size of the
    // list.
    Screen::width = 1920;
    Screen::height = 1080;
}
