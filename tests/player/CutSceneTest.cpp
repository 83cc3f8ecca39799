#include "app/SavedState.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelOptions.h"
#include "platform/ui/PointerActions.h"
#include "platform/ui/RectTransform.h"
#include "player/CutSceneManager.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
const char* const kCut = "Levels/Level1/CutScene";

Harness OffroadLevel(int index) {
    Harness::Options o;
    o.firstScene = "GamePlayOffroad";
    o.before = [index] {
        ModeName.Set("Offroad");
        LevelIndexOffroad.Set(index);
    };
    Harness h(o);
    h.Step();
    return h;
}
} // namespace

// Left alone, the first level's cut scene hides the driving interface, shows
// its first camera for 10 s and its second after, and removes itself after
// its 12 s; the interface is back. Other levels have none running.
TEST(CutScene, RunsItsTwoCamerasThenEndsByItselfAndGivesTheControlsBack) {
    {
        Harness h = OffroadLevel(0);
        auto gs = GameplayScript::instance;
        ASSERT_TRUE(h.active(kCut));
        EXPECT_TRUE(CutSceneManager::active);
        EXPECT_FALSE(gs->Dashboard().StartPanel->activeInHierarchy());
        EXPECT_FALSE(gs->Options().MainCanvas->gameObject()->activeInHierarchy());
        EXPECT_TRUE(h.active(std::string(kCut) + "/Camera1"));
        EXPECT_FALSE(h.active(std::string(kCut) + "/Camera2"));
        h.RunFor(9.9f);
        EXPECT_TRUE(h.active(std::string(kCut) + "/Camera1"));
        h.RunFor(0.2f);
        EXPECT_FALSE(h.active(std::string(kCut) + "/Camera1"));
        EXPECT_TRUE(h.active(std::string(kCut) + "/Camera2"));
        h.RunFor(1.8f);
        EXPECT_TRUE(h.active(kCut));
        h.RunFor(0.2f);
        EXPECT_EQ(h.find(kCut), nullptr);
        EXPECT_FALSE(CutSceneManager::active);
        EXPECT_TRUE(gs->Dashboard().StartPanel->activeInHierarchy());
        EXPECT_TRUE(gs->Options().MainCanvas->gameObject()->activeInHierarchy());
    }
    Harness other = OffroadLevel(1);
    EXPECT_FALSE(CutSceneManager::active);
    EXPECT_TRUE(GameplayScript::instance->Dashboard().StartPanel->activeInHierarchy());
}

// Skipping at any moment removes the whole cut scene in that frame and
// leaves the level as it was: the bus where it stood, the engine off, the
// interface shown, no coins or progress written.
TEST(CutScene, SkippingAtAnyMomentRemovesItInThatFrameAndNothingElse) {
    for (float at : {0.f, 4.f, 10.05f, 11.95f}) {
        Harness h = OffroadLevel(0);
        auto gs = GameplayScript::instance;
        h.RunFor(at);
        Vector3 bus = gs->Player->transform().position();
        int score = Score.Get();
        GameObject* skip = h.find(std::string(kCut) + "/CutSceneCanvas/Skip");
        ASSERT_NE(skip, nullptr) << at;
        PointerActions::Tap(skip);
        EXPECT_FALSE(CutSceneManager::active) << at;
        h.Step();
        EXPECT_EQ(h.find(kCut), nullptr) << at;
        EXPECT_TRUE(gs->Dashboard().StartPanel->activeInHierarchy()) << at;
        EXPECT_TRUE(gs->Options().MainCanvas->gameObject()->activeInHierarchy()) << at;
        EXPECT_FALSE(gs->Lifecycle().TimerStart) << at;
        EXPECT_LT(glm::length(gs->Player->transform().position() - bus), 0.05f) << at;
        EXPECT_EQ(Score.Get(), score) << at;
        EXPECT_EQ(LevelUnlockedOffroadMode.Get(), 0) << at;
    }
}
