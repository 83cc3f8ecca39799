/*
 * These tests step a small engine through set times and check what is on screen: the letters of a
 * typed-out label, and which loading pictures and tips are active. The times lie just before and
 * just after an expected change, so a step that comes too early or too late fails.
 */
#include "app/LoadingInstructions.h"
#include "app/TypeWriterEffect.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

TEST(TypeWriter, TwentyCharactersTakeTwoSecondsOfRealTimeEvenWhilePaused) {
    TestEngine t([](Scene&) {
        auto* go = GameObject::Create("Statement");
        go->AddComponent<Text>();
        go->AddComponent<TypeWriterEffect>()->LevelStatement = "Drive to the bus stop"; // 21
    });
    // Scaled time stands still from here, so the label can only advance on real time. The scale is
    // global and is set back at the end for the tests that follow.
    Time::timeScale = 0.f;
    auto label = GameObject::Find("Statement")->GetComponent<Text>();
    t.Step(); // start: the label begins empty
    EXPECT_EQ(label->text, "");
    // At 0.1 s a character, 1.02 s shows 10 of the 21. The 2.12 s reached after the next run is
    // just past the 2.1 s the whole text needs.
    t.RunFor(1.02f);
    EXPECT_EQ(label->text, "Drive to t");
    t.RunFor(1.1f);
    EXPECT_EQ(label->text, "Drive to the bus stop");
    Time::timeScale = 1.f;
}

TEST(LoadingTips, SequenceStepsAndRestartsOnReactivationWithoutResetting) {
    TestEngine t([](Scene&) {
        auto* screen = GameObject::Create("Loading");
        auto* li = screen->AddComponent<LoadingInstructions>();
        for (int i = 0; i < 3; ++i) {
            auto* g = GameObject::Create("L" + std::to_string(i), screen);
            g->SetActive(i == 0);
            li->Loadings.push_back(g);
        }
        for (int i = 0; i < 4; ++i) {
            auto* g = GameObject::Create("T" + std::to_string(i), screen);
            g->SetActive(i == 0);
            li->Tips.push_back(g);
        }
    });
    auto on = [&](const char* p) {
        return t.scene().FindPath(std::string("Loading/") + p)->activeSelf();
    };
    // The first change must fall between 0.55 s and 0.65 s.
    t.RunFor(0.55f);
    EXPECT_TRUE(on("L0") && on("T0"));
    t.RunFor(0.1f);
    EXPECT_TRUE(!on("L0") && on("L1") && on("T1"));
    t.RunFor(1.35f); // 2.0 s
    EXPECT_TRUE(!on("L1") && on("L2") && on("T2"));
    t.RunFor(2.1f); // 4.1 s
    // With four tips but three loadings, the last step changes the tip alone.
    EXPECT_TRUE(on("L2") && !on("T2") && on("T3"));

    // Re-activation starts again from step 1 and leaves what is shown alone.
    GameObject* screen = t.scene().FindPath("Loading");
    // No frame runs between the two calls, so the restart has to come from the activation itself.
    screen->SetActive(false);
    screen->SetActive(true);
    t.RunFor(0.3f);
    EXPECT_TRUE(on("L2") && on("T3"));
    t.RunFor(0.4f);
    // Only step 1's own entries are asked for, since a restart does not first hide L2 and T3.
    EXPECT_TRUE(on("L1") && on("T1"));
}

// A list shorter than the sequence skips the missing entries: the entries it
// has still go through their steps.
TEST(LoadingTips, ShortListsSkipTheMissingEntriesAndStepTheRest) {
    TestEngine t([](Scene&) {
        auto* screen = GameObject::Create("Loading");
        auto* li = screen->AddComponent<LoadingInstructions>();
        for (const char* n : {"L0", "L1"}) li->Loadings.push_back(GameObject::Create(n, screen));
        // Hidden at first, so that seeing it later proves the sequence showed it.
        li->Loadings[1]->SetActive(false);
        li->Tips.push_back(GameObject::Create("T0", screen)); // no tips 1 to 3
    });
    auto on = [&](const char* p) {
        return t.scene().FindPath(std::string("Loading/") + p)->activeSelf();
    };
    t.RunFor(0.65f);
    EXPECT_FALSE(on("L0"));
    EXPECT_FALSE(on("T0"));
    EXPECT_TRUE(on("L1"));
    t.RunFor(1.4f); // 2.05 s: loading 1 off, no loading 2 to show
    EXPECT_FALSE(on("L1"));
    // At 5.05 s in all, this is beyond the 4.1 s by which the full lists above have made their
    // last change.
    t.RunFor(3.f); // past the last step: nothing came back
    EXPECT_FALSE(on("L0") || on("L1") || on("T0"));
}
