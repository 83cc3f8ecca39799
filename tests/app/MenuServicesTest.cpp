/*
 * Exercises the menu's shared services: the short notices, the waiting panel before an
 * interstitial, the loading bar and the sound settings. The tests start in the menu scene and step
 * once before they use the singleton instances. From there they advance time to just before and
 * just after an expected change, so both an early and a late one fail.
 */
#include "app/GeneralScript.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

namespace {
Harness Menu() {
    return Harness::InScene("MainMenu");
}
} // namespace

TEST(MenuServices, NoticeIgnoresRepeatsAndHidesTwoSecondsAfterTheFirstRequest) {
    Harness h = Menu();
    h.Step();
    auto gs = GeneralScript::instance;
    ASSERT_TRUE(gs);
    // Both notices go through the same steps by way of a pointer to member, which also picks the
    // panel to watch.
    for (auto show : {&GeneralScript::ShowNoInternetPanel, &GeneralScript::ShowNoAdPanel}) {
        Ref<GameObject> notice =
            show == &GeneralScript::ShowNoInternetPanel ? gs->NoInternetPanel : gs->NoAdPanel;
        ((*gs).*show)();
        EXPECT_TRUE(notice->activeSelf());
        h.RunFor(1.f);
        ((*gs).*show)(); // ignored: it is showing
        // Now 1.95 s after the first request. Had the repeat restarted the two seconds, the notice
        // would stay until 3 s and the check at 2.05 s would fail.
        h.RunFor(0.95f);
        EXPECT_TRUE(notice->activeSelf());
        h.RunFor(0.1f);
        EXPECT_FALSE(notice->activeSelf());
    }
}

TEST(MenuServices, InterstitialWaitingPanelRunsInRealTimeWhilePaused) {
    Harness h = Menu();
    h.Step();
    auto gs = GeneralScript::instance;
    Time::timeScale = 0.f;
    gs->ShowInterstitialWithLoading();
    EXPECT_TRUE(gs->AdPanel->activeSelf());
    // The checks fall at 1.45, 1.55 and 2.05 s: the ad is asked for between the first two, and the
    // panel goes between the last two.
    h.RunFor(1.45f);
    EXPECT_EQ(h.ads().Count("ShowInterstitial"), 0);
    h.RunFor(0.1f);
    EXPECT_EQ(h.ads().Count("ShowInterstitial"), 1);
    EXPECT_TRUE(gs->AdPanel->activeSelf());
    h.RunFor(0.5f);
    EXPECT_FALSE(gs->AdPanel->activeSelf());
    Time::timeScale = 1.f;
}

TEST(MenuServices, LoadNextSceneFollowsTheModeName) {
    struct Case {
        std::string mode;
        std::string scene; // empty: nothing loads
    };
    for (const Case& c : {Case{"CityMode", "GamePlayCity"},
                          {"Offroad", "GamePlayOffroad"},
                          {"Highway", "HighwayLevel1"},
                          {"", ""},
                          {"Bogus", ""}}) {
        // A new harness for each case, since a case that loads a scene leaves the menu behind.
        Harness h = Menu();
        SavedState::ModeName.Set(c.mode);
        SavedState::LevelIndexHighway.Set(3); // the highway hand-over ignores it
        h.Step();
        GeneralScript::instance->LoadNextScene();
        // 2.9 s and then 3.4 s bracket the hand-over.
        h.RunFor(2.9f);
        EXPECT_EQ(h.scene().name(), "MainMenu") << c.mode;
        h.RunFor(0.5f);
        EXPECT_EQ(h.scene().name(), c.scene.empty() ? "MainMenu" : c.scene) << c.mode;
        // With an empty or unknown mode the bar still fills, but the menu stays.
        if (c.scene.empty()) {
            EXPECT_EQ(
                h.find("MainMenu/Canvas/LoadingPanel/LoadingText")->GetComponent<Text>()->text,
                "100%");
        }
    }
}

TEST(MenuServices, LoadingForInterstitialFillsTheBarInTwoSecondsWithoutLoading) {
    Harness h = Menu();
    h.Step();
    GeneralScript::instance->LoadingForInterstial();
    EXPECT_TRUE(h.active("MainMenu/Canvas/LoadingPanel"));
    h.RunFor(2.05f);
    EXPECT_EQ(h.find("Canvas/LoadingPanel/LoadingText")->GetComponent<Text>()->text, "100%");
    // 5.05 s in total, well past the 3.4 s by which LoadNextScene has changed the scene.
    h.RunFor(3.f);
    EXPECT_EQ(h.scene().name(), "MainMenu");
    EXPECT_TRUE(h.active("Canvas/LoadingPanel"));
}

TEST(SoundSettings, SaveRestoreAndMusicPerScene) {
    Harness h = Menu();
    h.Step();
    auto sm = SoundManager::instance;
    // The volume is set on the audio source itself, and saving takes it from there into the stored
    // value.
    sm->MusicSound->volume = 0.3f;
    sm->SoundSettingSave();
    EXPECT_FLOAT_EQ(SavedState::MusicVolume.Get(), 0.3f);
    EXPECT_TRUE(sm->MusicSound->isPlaying());
    EXPECT_FLOAT_EQ(sm->MusicSound->volume, 0.3f);
    sm->ButtonsSound->volume = 0.1f;
    sm->RestoreDefaultSounds();
    EXPECT_EQ(sm->MusicSound->volume, 1.f);
    EXPECT_EQ(sm->ButtonsSound->volume, 1.f);
    EXPECT_EQ(SavedState::MusicVolume.Get(), 1.f);
    EXPECT_EQ(SavedState::SoundVolume.Get(), 1.f);
    sm->MusicOff();
    EXPECT_EQ(sm->MusicSound->volume, 0.f);
    sm->MusicOn();
    EXPECT_EQ(sm->MusicSound->volume, 1.f);
}
