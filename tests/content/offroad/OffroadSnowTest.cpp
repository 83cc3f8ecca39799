#include "app/SavedState.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

// Under snow the land turns white, but the tracks take only thin patches, so
// a driver still sees where the track, its ruts and its verges run.
TEST(OffroadSnow, TracksTakeFarLessSnowThanTheLandAround) {
    Harness::Options o;
    o.firstScene = "GamePlayOffroad";
    o.before = [] {
        ModeName.Set("Offroad");
        LevelIndexOffroad.Set(2);
        Weather.Set(2);
    };
    Harness h(o);
    h.Step();
    auto take = [&](const std::string& path) {
        GameObject* g = h.find(path);
        EXPECT_TRUE(g) << path;
        return g ? g->GetComponent<MeshRenderer>()->material->GetFloat("_Snow", 1.f) : 0.f;
    };
    const float land = take("Environment/Chunk0");
    EXPECT_FLOAT_EQ(land, 1.f);
    for (const char* track : {"Environment/Tracks/Gravel", "Environment/Tracks/Dirt"})
        EXPECT_LE(take(track), land * 0.4f) << track;
}
