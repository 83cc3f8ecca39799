/*
 * Builds draw lists from one small scene and checks their order, culling, instancing and storage,
 * then checks how a material's parameters follow its named properties. A frame has two stages:
 * Gather takes the renderers from the registry, and Build turns them into draws for one view,
 * either the camera's or, with the last field true, the shadow pass. Several Builds may follow one
 * Gather, and each replaces the draws of the one before. Each test makes its own Lane, so
 * visibility flags and disabled renderers do not leak between tests.
 */
#include "platform/render/RenderList.h"
#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"
#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <gtest/gtest.h>

namespace {
// A view box in world space: x 0..30, y -5..5, z 0..40, seen from z 0.
const Frustum kView(glm::orthoLH_NO(0.f, 30.f, -5.f, 5.f, 0.f, 40.f));
// Middle of the view's near face. In this lane, sorting by distance from here or by z gives the
// same order.
const Vector3 kEye(15.f, 0.f, 0.f);

// A lane of boxes along the view: opaque ones of their own materials at
// several depths, two panes, two posts sharing mesh and material, static
// scenery, one off to the side, one disabled and one that casts no shadow.
struct Lane : TestEngine {
    MeshPtr box = Primitives::Box({1, 1, 1});
    MeshPtr post = Primitives::Box({0.2f, 3, 0.2f});
    // Nearly every object has a material of its own, so a draw's material pointer tells which
    // object it came from; only the posts and the walls share one.
    MaterialPtr near = Mat("Near"), mid = Mat("Mid"), far = Mat("Far"), side = Mat("Side"),
                off = Mat("Off"), shadeless = Mat("Shadeless"), posts = Mat("Posts"),
                stone = Mat("Stone"), frontPane = Mat("FrontPane", true),
                backPane = Mat("BackPane", true);
    RenderRegistry* reg = nullptr;
    Material fallback;
    // The list holds the address of fallback, so fallback is declared first: it is then built
    // before the list and destroyed after it.
    RenderList list{&fallback};

    static MaterialPtr Mat(const char* name, bool transparent = false) {
        return SolidMaterial(name, Color::White(), false, transparent);
    }
    Lane() {
        MeshObject(nullptr, "Far", box, far, {10, 0, 30});
        MeshObject(nullptr, "Near", box, near, {10, 0, 5});
        MeshObject(nullptr, "Mid", box, mid, {10, 0, 15});
        MeshObject(nullptr, "Side", box, side, {-50, 0, 10}); // outside the view
        MeshObject(nullptr, "Off", box, off, {12, 0, 8})
            ->GetComponent<MeshRenderer>()
            ->SetEnabled(false);
        MeshObject(nullptr, "Shadeless", box, shadeless, {14, 0, 20})
            ->GetComponent<MeshRenderer>()
            ->castShadows = false;
        MeshObject(nullptr, "PostA", post, posts, {20, 0, 10});
        MeshObject(nullptr, "PostB", post, posts, {22, 0, 12});
        MeshObject(nullptr, "FrontPane", box, frontPane, {5, 0, 6});
        MeshObject(nullptr, "BackPane", box, backPane, {5, 0, 25});
        GameObject* scenery = GameObject::Create("Scenery");
        MeshObject(scenery, "WallA", box, stone, {25, 0, 35});
        MeshObject(scenery, "WallB", box, stone, {27, 0, 36});
        StaticBatch::MarkStatic(scenery);
        // The step lets the new renderers become enabled and enter the registry; the Gather below
        // would otherwise have nothing to take. Marking the scenery static comes before it.
        Step();
        reg = RenderRegistry::Of(&scene());
        list.Gather(*reg);
    }
    // Gives the first match only, so it cannot show that a material is drawn once. The pointer
    // goes into the list's own storage and must not be kept across a Build.
    const RenderDraw* Find(const MaterialPtr& m) const {
        for (const RenderDraw& d : list.draws())
            if (d.material == m.get()) return &d;
        return nullptr;
    }
    // One entry per draw, not per material: had the posts been split into two draws, their
    // material would appear twice.
    std::vector<const Material*> Order(RenderPass pass) const {
        std::vector<const Material*> out;
        for (const RenderDraw& d : list.draws())
            if (d.pass == pass) out.push_back(d.material);
        return out;
    }
};
} // namespace

TEST(RenderList, CameraDrawsOpaqueFrontToBackThenBlendedBackToFront) {
    Lane l;
    l.list.Build({&kView, kEye, false});
    const auto& draws = l.list.draws();
    ASSERT_FALSE(draws.empty());
    // By z this is 5, 10, 15, 20, 30, 35. The two posts (10 and 12) take one place, as do the two
    // walls (35 and 36).
    EXPECT_EQ(l.Order(RenderPass::Opaque),
              (std::vector<const Material*>{l.near.get(), l.posts.get(), l.mid.get(),
                                            l.shadeless.get(), l.far.get(), l.stone.get()}));
    // The pane at z 25 comes before the one at z 6, since blending needs what lies behind to be
    // drawn already.
    EXPECT_EQ(l.Order(RenderPass::Transparent),
              (std::vector<const Material*>{l.backPane.get(), l.frontPane.get()}));
    // Every opaque draw comes before the first blended one.
    EXPECT_EQ(l.list.opaqueEnd(), l.Order(RenderPass::Opaque).size());
    for (size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].pass == RenderPass::Transparent, i >= l.list.opaqueEnd()) << i;
    EXPECT_EQ(l.Order(RenderPass::Shadow).size(), 0u);
}

TEST(RenderList, CullsWhatTheViewMissesAndListsNoDisabledRenderer) {
    Lane l;
    l.list.Build({&kView, kEye, false});
    EXPECT_EQ(l.Find(l.side), nullptr);
    EXPECT_EQ(l.Find(l.off), nullptr);
    // Only Side counts as culled. Off is disabled and never reaches the registry, so the view test
    // does not see it.
    EXPECT_EQ(l.list.culled(), 1);
    for (MeshRenderer* r : l.reg->renderers()) EXPECT_NE(r->material, l.off);
    // Seen renderers are marked visible, the culled one is not.
    for (MeshRenderer* r : l.reg->renderers())
        EXPECT_EQ(r->isVisible, r->material != l.side) << r->gameObject()->name;
    // A renderer disabled after the gather is gone from the next frame's list.
    GameObject::Find("Near")->GetComponent<MeshRenderer>()->SetEnabled(false);
    // No Step runs between the disabling and this Gather, so the change has to show at once.
    l.list.Gather(*l.reg);
    l.list.Build({&kView, kEye, false});
    EXPECT_EQ(l.Find(l.near), nullptr);
}

TEST(RenderList, InstancesSharedMeshesAndDrawsStaticSceneryAsOneBatchRange) {
    Lane l;
    l.list.Build({&kView, kEye, false});
    const RenderDraw* posts = l.Find(l.posts);
    ASSERT_NE(posts, nullptr);
    EXPECT_EQ(posts->instanceCount, 2);
    EXPECT_EQ(posts->batch, -1);
    // Guards the two reads below; a negative index would turn into a huge size_t and fail here as
    // well.
    ASSERT_LE(size_t(posts->firstInstance + 2), l.list.instances().size());
    // Column 3 of the matrix is the translation, so x tells PostA (20) from PostB (22).
    EXPECT_FLOAT_EQ(l.list.instances()[size_t(posts->firstInstance)][3].x, 20.f);
    EXPECT_FLOAT_EQ(l.list.instances()[size_t(posts->firstInstance) + 1][3].x, 22.f);
    // Both walls in one range of the merged mesh, drawn once at the identity.
    const RenderDraw* walls = l.Find(l.stone);
    ASSERT_NE(walls, nullptr);
    EXPECT_GE(walls->batch, 0);
    EXPECT_EQ(walls->indexCount, 2 * l.box->indices.size());
    EXPECT_EQ(walls->instanceCount, 1);
    // The merged vertices are already in world space; any other matrix would move the walls a
    // second time.
    EXPECT_EQ(l.list.instances()[size_t(walls->firstInstance)], Matrix4(1.f));
    EXPECT_EQ(std::count_if(l.list.draws().begin(), l.list.draws().end(),
                            [&](const RenderDraw& d) { return d.material == l.stone.get(); }),
              1);
}

TEST(RenderList, ShadowPassListsOpaqueCastersOnly) {
    Lane l;
    l.list.Build({&kView, kEye, true});
    // This loop would also pass on an empty list; the casters looked up further down rule that
    // out.
    for (const RenderDraw& d : l.list.draws()) EXPECT_EQ(d.pass, RenderPass::Shadow);
    // Each is missing for its own reason: casting switched off, two blended materials, outside the
    // view, and disabled.
    for (const MaterialPtr* m : {&l.shadeless, &l.frontPane, &l.backPane, &l.side, &l.off})
        EXPECT_EQ(l.Find(*m), nullptr) << (*m)->name;
    for (const MaterialPtr* m : {&l.near, &l.mid, &l.far, &l.posts, &l.stone})
        EXPECT_NE(l.Find(*m), nullptr) << (*m)->name;
    // The depth pass marks nothing seen.
    for (MeshRenderer* r : l.reg->renderers()) EXPECT_FALSE(r->isVisible);
}

TEST(RenderList, KeepsItsStorageFromFrameToFrame) {
    Lane l;
    l.list.Build({&kView, kEye, false});
    // Kept only to compare addresses: a reallocation would normally move the data. The camera list
    // is the longer one, with 8 draws against 5 for shadows, so building it first sets the room
    // needed.
    const RenderDraw* draws = l.list.draws().data();
    const Matrix4* instances = l.list.instances().data();
    for (int frame = 0; frame < 3; ++frame) {
        l.list.Gather(*l.reg);
        // The shorter shadow list in between checks that shrinking does not give the storage up.
        l.list.Build({&kView, kEye, true});
        l.list.Build({&kView, kEye, false});
        EXPECT_EQ(l.list.draws().data(), draws);
        EXPECT_EQ(l.list.instances().data(), instances);
    }
}

TEST(MaterialParams, FollowTheNamedPropertiesAsTheyAreSet) {
    Material m;
    EXPECT_EQ(m.params().snow, 1.f);
    EXPECT_EQ(m.params().exposure, 1.f);
    m.SetFloat("_Glossiness", 0.5f);
    m.SetFloat("_Glass", 1.f);
    m.SetFloat("_Stars", 0.25f);
    // A name with no field in params is still stored and can be read back with GetFloat.
    m.SetFloat("_Other", 9.f);
    EXPECT_EQ(m.params().glossiness, 0.5f);
    EXPECT_EQ(m.params().glass, 1.f);
    EXPECT_EQ(m.params().stars, 0.25f);
    EXPECT_EQ(m.GetFloat("_Other"), 9.f);
    // A copy must bring the derived params along, not just the named properties, as nothing is set
    // on it afterwards.
    Material copy = m;
    EXPECT_EQ(copy.params().glossiness, 0.5f);
}
