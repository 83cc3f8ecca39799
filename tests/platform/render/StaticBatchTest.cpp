#include "platform/render/StaticBatch.h"
#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"
#include <glm/ext/matrix_clip_space.hpp>
#include <gtest/gtest.h>

namespace {
constexpr uint32_t kBoxIndices = 36;

// A view box in world space: x 0..30, y -5..5, z -5..20 (no rotation).
Frustum NearView() {
    return Frustum(glm::orthoLH_NO(0.f, 30.f, -5.f, 5.f, -5.f, 20.f));
}

uint32_t Drawn(const std::vector<StaticBatch::Run>& runs, int batch) {
    uint32_t n = 0;
    for (const StaticBatch::Run& r : runs)
        if (r.batch == batch) n += r.indexCount;
    return n;
}

// Scenery of two opaque materials near the origin and one far off, a row of
// posts sharing one mesh, a moving prop and a glass pane: the static opaque
// pieces merge per material, the posts stay instanced.
struct Street : TestEngine {
    MaterialPtr stone = SolidMaterial("Stone", Color::Hex(0x808080)),
                brick = SolidMaterial("Brick", Color::Hex(0xa04030)),
                glass = SolidMaterial("Glass", Color(1, 1, 1, 0.4f), false, true);
    MeshPtr box = Primitives::Box({1, 1, 1});
    GameObject *a, *b, *far, *wall, *pane, *prop, *post = nullptr;
    RenderRegistry* reg;

    Street() {
        GameObject* root = GameObject::Create("Environment");
        a = MeshObject(root, "A", box, stone, {10, 0, 10});
        b = MeshObject(root, "B", box, stone, {12, 0, 10});
        far = MeshObject(root, "Far", box, stone, {300, 0, 10});
        wall = MeshObject(root, "Wall", box, brick, {10, 0, 12});
        pane = MeshObject(root, "Pane", box, glass, {11, 0, 11});
        MeshPtr pole = Primitives::Box({0.2f, 3, 0.2f});
        for (int i = 0; i < 8; ++i)
            post = MeshObject(root, "Post", pole, stone, {20.f + float(i), 0, 8});
        StaticBatch::MarkStatic(root);
        prop = MeshObject(nullptr, "Prop", box, stone, {14, 0, 10});
        Step(); // enable steps
        reg = RenderRegistry::Of(&scene());
    }
    MeshRenderer& R(GameObject* g) { return *g->GetComponent<MeshRenderer>(); }
    int BatchOf(const Material& m) {
        const auto& all = reg->UpdateStaticBatch().batches();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].material.get() == &m) return int(i);
        return -1;
    }
    std::vector<StaticBatch::Run> Gather(bool shadow = false) {
        std::vector<StaticBatch::Run> runs;
        reg->UpdateStaticBatch().Gather(NearView(), shadow, runs);
        return runs;
    }
};

TEST(StaticBatch, MergesOpaqueStaticMeshesPerMaterialInWorldSpace) {
    Street s;
    const int stone = s.BatchOf(*s.stone), brick = s.BatchOf(*s.brick);
    ASSERT_GE(stone, 0);
    ASSERT_GE(brick, 0);
    EXPECT_EQ(s.BatchOf(*s.glass), -1); // blended: drawn on its own, sorted
    EXPECT_EQ(s.reg->UpdateStaticBatch().batches().size(), 2u);
    const Mesh& merged = *s.reg->UpdateStaticBatch().batches()[size_t(stone)].mesh;
    EXPECT_EQ(merged.indices.size(), 3 * kBoxIndices);
    EXPECT_NEAR(merged.boundsMin.x, 9.5f, 1e-4f);
    EXPECT_NEAR(merged.boundsMax.x, 300.5f, 1e-4f);
    EXPECT_TRUE(s.reg->DrawsBatched(s.R(s.a)));
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(s.prop)));
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(s.pane)));
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(s.post)));
    // Only the chunks in view: the two near stones, not the far one.
    std::vector<StaticBatch::Run> runs = s.Gather();
    EXPECT_EQ(Drawn(runs, stone), 2 * kBoxIndices);
    EXPECT_EQ(Drawn(runs, brick), kBoxIndices);
    EXPECT_TRUE(s.R(s.a).isVisible);
    EXPECT_FALSE(s.R(s.far).isVisible);
}

TEST(StaticBatch, MembersFollowTheirRenderersState) {
    Street s;
    const int stone = s.BatchOf(*s.stone);
    // A disabled member is drawn neither batched nor on its own.
    s.a->SetActive(false);
    EXPECT_EQ(Drawn(s.Gather(), stone), kBoxIndices);
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(s.a)));
    // One showing another material (see-through) draws on its own.
    s.R(s.b).material = s.glass;
    EXPECT_EQ(Drawn(s.Gather(), stone), 0u);
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(s.b)));
    // An edited mesh likewise.
    s.R(s.wall).mesh = std::make_shared<Mesh>(*s.box);
    EXPECT_EQ(Drawn(s.Gather(), s.BatchOf(*s.brick)), 0u);
    // Back as they were: batched again, without a rebuild.
    const uint32_t build = s.reg->UpdateStaticBatch().id();
    s.a->SetActive(true);
    s.R(s.b).material = s.stone;
    EXPECT_EQ(Drawn(s.Gather(), stone), 2 * kBoxIndices);
    EXPECT_TRUE(s.reg->DrawsBatched(s.R(s.b)));
    EXPECT_EQ(s.reg->UpdateStaticBatch().id(), build);
    // A destroyed member is never looked at again.
    GameObject::Destroy(s.a);
    s.Step();
    EXPECT_EQ(Drawn(s.Gather(), stone), kBoxIndices);
}

TEST(StaticBatch, SceneryEnabledLaterJoinsOnARebuild) {
    Street s;
    s.Gather();
    GameObject* late = MeshObject(nullptr, "Late", s.box, s.stone, {16, 0, 10});
    late->GetComponent<MeshRenderer>()->isStatic = true;
    s.Step();
    EXPECT_FALSE(s.reg->DrawsBatched(s.R(late))); // drawn on its own meanwhile
    for (int i = 0; i < 60; ++i) s.reg->UpdateStaticBatch();
    EXPECT_TRUE(s.reg->DrawsBatched(s.R(late)));
    EXPECT_EQ(Drawn(s.Gather(), s.BatchOf(*s.stone)), 3 * kBoxIndices);
}

TEST(StaticBatch, ShadowPassDrawsOnlyCastersAndBridgesSmallCulledGaps) {
    TestEngine e;
    MaterialPtr stone = SolidMaterial("Stone", Color::White());
    MeshPtr box = Primitives::Box({1, 1, 1});
    GameObject* root = GameObject::Create("Environment");
    // Three chunks in a row; the middle one's box stands out of view.
    MeshObject(root, "West", box, stone, {10, 0, 10});
    MeshObject(root, "High", box, stone, {140, 50, 10});
    MeshObject(root, "East", box, stone, {270, 0, 10});
    GameObject* flat = MeshObject(root, "Decal", box, stone, {12, 0, 10});
    flat->GetComponent<MeshRenderer>()->castShadows = false;
    StaticBatch::MarkStatic(root);
    e.Step();
    RenderRegistry* reg = RenderRegistry::Of(&e.scene());
    StaticBatch& batch = reg->UpdateStaticBatch();
    const Frustum low(glm::orthoLH_NO(0.f, 300.f, -5.f, 5.f, -5.f, 20.f));
    std::vector<StaticBatch::Run> runs;
    batch.Gather(low, true, runs);
    ASSERT_EQ(runs.size(), 1u); // the casters, the high box drawn through
    EXPECT_EQ(runs[0].indexCount, 3 * kBoxIndices);
    runs.clear();
    batch.Gather(low, true, runs, 0);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(Drawn(runs, runs[0].batch), 2 * kBoxIndices);
    runs.clear();
    batch.Gather(low, false, runs);
    EXPECT_EQ(runs.size(), 2u); // the decal's batch joins in the view pass
}
} // namespace
