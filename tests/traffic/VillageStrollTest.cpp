#include "traffic/VillageStroll.h"
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// A villager in an Offroad level meets the bus: it steps aside, stands and
// watches it, and walks on to where it was going once the bus has gone.
TEST(VillageStroll, StepsAsideWatchesTheBusAndWalksOnWhenItHasPassed) {
    Harness::Options o;
    o.firstScene = "GamePlayOffroad";
    o.before = [] {
        SavedState::ModeName.Set("Offroad");
        SavedState::LevelIndexOffroad.Set(2);
    };
    Harness h(o);
    h.RunFor(1.f);
    Ref<VillageStroll> villager;
    for (const auto& root : h.scene().roots())
        for (const auto& v : root->GetComponentsInChildren<VillageStroll>())
            if (!villager) villager = v;
    ASSERT_TRUE(villager);
    auto gs = GameplayScript::instance;
    ASSERT_TRUE(gs && gs->Player);
    Transform& bus = gs->Player->transform();
    const Vector3 start = villager->transform().position();
    // The bus pulls up 4 m beside it and stands there.
    const Vector3 busAt = start + Vector3(4.f, 0.f, 0.f);
    for (int frame = 0; frame < 180; ++frame) {
        bus.SetPosition(busAt);
        h.Step();
    }
    EXPECT_TRUE(villager->Watching());
    const Vector3 aside = villager->transform().position();
    const Vector2 toBus(busAt.x - aside.x, busAt.z - aside.z);
    const Vector3 f = villager->transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(Vector2(f.x, f.z)), glm::normalize(toBus)), 0.9f)
        << "faces the bus";
    EXPECT_LT(glm::length(villager->agent->velocity()), 0.2f) << "stands";
    for (int frame = 0; frame < 30; ++frame) {
        bus.SetPosition(busAt);
        h.Step();
    }
    EXPECT_LT(glm::length(villager->transform().position() - aside), 0.3f) << "stays aside";

    // The bus drives off: it walks on.
    for (int frame = 0; frame < 120; ++frame) {
        bus.SetPosition(start + Vector3(60.f, 0.f, 0.f));
        h.Step();
    }
    EXPECT_FALSE(villager->Watching());
    EXPECT_GT(glm::length(villager->transform().position() - aside), 0.5f) << "walks on";
}
