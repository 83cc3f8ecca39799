/*
 * Checks the main menu with its rating stars, settings, free coins and shop. MainMenu marks the
 * profile as set before the scene starts, so the tests land on the main menu instead of the
 * profile editor. Taps and direct calls on the menu script then change saved keys, sound, quality
 * and panels, and the fake ad service records the ad calls and decides how a rewarded video ends.
 */
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuDriver.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

namespace {
const std::string M = P + "MainmenuPanel/";
// The caller's function runs after the profile key is written, so it can add keys or override that
// one.
Harness MainMenu(std::function<void()> before = nullptr) {
    return Menu([before] {
        SetProfile.Set(1);
        if (before) before();
    });
}
// Reads each star's own active flag, so the count still holds when the row's dialog is closed, as
// after No on the exit dialog.
int LitStars(Harness& h, const std::string& row) {
    int lit = 0;
    for (int i = 0; i < 5; ++i)
        lit += h.find(row + "/Star" + std::to_string(i) + "/Lit")->activeSelf();
    return lit;
}
} // namespace

// Star indices count from 0: tapping star 2 lights three stars and opens nothing, while star 3
// lights four and opens one page.
TEST(MainMenu, RatingStarsLightUpToTheTapAndFourOrFiveOpenTheStorePage) {
    struct Case {
        int star, lit;
        bool opens;
    };
    for (Case c : {Case{0, 1, false}, {2, 3, false}, {3, 4, true}, {4, 5, true}}) {
        for (const std::string& row : {M + "RateUs", P + "ExitDialog/Window/RateUsExit"}) {
            Harness h = MainMenu();
            // The list belongs to Application and not to the harness, so it is emptied to count
            // this tap alone.
            Application::openedUrls().clear();
            h.find(P + "ExitDialog")->SetActive(true);
            h.Tap(row + "/Star" + std::to_string(c.star));
            EXPECT_EQ(LitStars(h, row), c.lit) << row << c.star;
            EXPECT_EQ(Application::openedUrls().size(), c.opens ? 1u : 0u) << row << c.star;
        }
    }
    // No on the exit dialog puts its stars out again and hides banner 3.
    Harness h = MainMenu();
    h.Tap(M + "Exit");
    h.Tap(P + "ExitDialog/Window/RateUsExit/Star2");
    h.Tap(P + "ExitDialog/Window/No");
    EXPECT_EQ(LitStars(h, P + "ExitDialog/Window/RateUsExit"), 0);
    EXPECT_FALSE(h.active(P + "ExitDialog"));
    // Looks at the last recorded call, so an ad call added after the hiding would fail here.
    EXPECT_EQ(h.ads().calls.back(), "HideBanner 3");
}

// The keys are seeded before the scene starts, because the test is about what the start itself
// reads and applies. Quality 2 selects the High entry and control 1 the Touch entry.
TEST(MainMenu, StartAppliesSavedSettingsShowsTheBalanceAndTheBanners) {
    Harness h = MainMenu([] {
        Score.Set(0);
        MusicVolume.Set(0.3f);
        QualityIndex.Set(2);
        ControlIndex.Set(1);
    });
    EXPECT_EQ(h.find(M + "Coins/Amount")->GetComponent<Text>()->text, " $ 0");
    EXPECT_FLOAT_EQ(SoundManager::instance->MusicSound->volume, 0.3f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(h.find(P + "SettingsPanel/Window/HighBG/Selected")->activeSelf());
    EXPECT_TRUE(h.find(P + "SettingsPanel/Window/TouchControl/Selected")->activeSelf());
    EXPECT_EQ(ControlIndex.Get(), 1);
    // Compares the first three calls in order and ignores later ones. Hiding must come first, or
    // it would take away the banners just shown.
    std::vector<std::string> firstCalls(h.ads().calls.begin(), h.ads().calls.begin() + 3);
    EXPECT_EQ(firstCalls,
              (std::vector<std::string>{"HideAllBanners", "ShowBanner 1", "ShowBanner 2"}));
}

TEST(MainMenu, SettingsSaveRestoreDefaultAndInvalidControls) {
    Harness h = MainMenu();
    auto menu = MainMenuScript::instance;
    h.Tap(M + "Settings");
    EXPECT_TRUE(h.active(P + "SettingsPanel"));
    h.Tap(P + "SettingsPanel/Window/LowBG");
    h.Tap(P + "SettingsPanel/Window/GyroControl");
    EXPECT_EQ(ControlIndex.Get(), 2); // controls are saved at once, quality is not
    EXPECT_EQ(QualityIndex.Get(), 0);
    // Moves the slider directly; the saved volume is checked after Save.
    menu->MusicSlider->SetValue(0.3f);
    h.Tap(P + "SettingsPanel/Window/Save");
    EXPECT_FLOAT_EQ(MusicVolume.Get(), 0.3f);
    EXPECT_EQ(QualityIndex.Get(), 0);
    h.Step(2);
    EXPECT_FALSE(h.active(P + "SettingsPanel"));

    // Sets the memory figure by hand, so the restored quality does not depend on the machine that
    // runs the test.
    menu->deviceMem = 8192.f;
    menu->RestoreDefault();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2); // high on screen...
    EXPECT_EQ(QualityIndex.Get(), 1);                 // ...medium stored
    EXPECT_FLOAT_EQ(MusicVolume.Get(), 1.f);
    EXPECT_FLOAT_EQ(SoundManager::instance->MusicSound->volume, 1.f);

    // An index without a control: the stored choice falls back to 0, CIndex keeps the raw 7, and
    // none of the three controls is highlighted.
    menu->GameControls(7);
    EXPECT_EQ(ControlIndex.Get(), 0);
    EXPECT_EQ(menu->CIndex, 7);
    for (const char* c : {"TouchControl", "SteeringControl", "GyroControl"})
        EXPECT_FALSE(h.find(P + "SettingsPanel/Window/" + c + "/Selected")->activeSelf());

    h.Tap(M + "Settings");
    // Starts from the first entry, so one step back has to wrap from 0 to 2.
    menu->QIndex = 0;
    h.Tap(P + "SettingsPanel/Window/QualityPrevious"); // wraps to the last entry
    EXPECT_EQ(menu->QIndex, 2);
    EXPECT_TRUE(h.find(P + "SettingsPanel/Window/QualityHIGH")->activeSelf());
}

// The balance starts at 0, so the expected coins are also the payment: 1000 for a watched video, 0
// when it fails or the network is away. The two failures show different notices.
TEST(MainMenu, FreeCoinsVideoPaysOnlyWhenWatched) {
    struct Case {
        bool online;
        FakeAdService::Rewarded video;
        int coins;
        std::string notice;
    };
    for (const Case& c : {Case{true, FakeAdService::Rewarded::Succeed, 1000, ""},
                          Case{true, FakeAdService::Rewarded::Fail, 0, "NoAdPanel"},
                          Case{false, FakeAdService::Rewarded::Succeed, 0, "NoInternetPanel"}}) {
        Harness h = MainMenu();
        // Set after the menu has started and before the tap, so it affects the video request and
        // not the start.
        Application::ForceReachability(c.online);
        h.ads().rewarded = c.video;
        h.Tap(M + "FreeCoins");
        EXPECT_EQ(Score.Get(), c.coins) << c.notice;
        EXPECT_EQ(h.find(M + "Coins/Amount")->GetComponent<Text>()->text,
                  " $ " + std::to_string(c.coins));
        if (!c.notice.empty()) {
            EXPECT_TRUE(h.active(P + c.notice));
        }
    }
}

TEST(Shop, FreeCoinsVideoPaysFiveHundredAndShowsTheSuccessPanel) {
    Harness h = MainMenu([] { Score.Set(100); });
    h.Tap(M + "Shop");
    ASSERT_TRUE(h.active(P + "ShopPanel"));
    h.Tap(P + "ShopPanel/Window/FreeCoinsOffer/FreeCoins");
    // 100 seeded coins plus 500. The shop shows the bare number, without the dollar sign of the
    // main menu.
    EXPECT_EQ(Score.Get(), 600);
    EXPECT_EQ(h.find(P + "ShopPanel/Window/Coins/Amount")->GetComponent<Text>()->text, "600");
    EXPECT_TRUE(h.active(P + "ShopPanel/RewardSuccessPanel"));
    h.RunFor(2.6f);
    EXPECT_FALSE(h.active(P + "ShopPanel/RewardSuccessPanel"));
    h.Tap(P + "ShopPanel/Window/Back");
    EXPECT_FALSE(h.active(P + "ShopPanel"));
}
