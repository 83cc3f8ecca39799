/*
 * Checks how anchors, pivots and offsets become rectangles, how a canvas scales its reference size
 * to a screen, and how widget trees become an ordered list of nodes. The first two tests call the
 * layout functions on bare components; the last two build a scene in TestEngine and lay it out
 * whole. Coordinates have y up, so a rectangle's x and y are its lower left corner.
 */
#include "platform/ui/UiLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {
// Non-fatal checks, so one wrong rectangle reports each side that is off, with the case's name.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.w, w, 1e-3f) << what;
    EXPECT_NEAR(r.h, h, 1e-3f) << what;
}
} // namespace

TEST(UiLayout, AnchorsPivotsAndOffsetsPlaceInParent) {
    struct Case {
        const char* name;
        // The cases are filled by position, so the order of these fields must match the braces
        // below.
        Vector2 aMin, aMax, pivot, pos, size;
        UiRect expect;
    };
    // Its right edge is 1100 and its top 550. The corner case thus gives x = 1100 - 10 - 200 = 890
    // and y = 550 - 20 - 100 = 430. With stretched anchors the size is added to the parent's: 1000
    // - 30 = 970 wide.
    const UiRect parent{100, 50, 1000, 500};
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {500, 250, 200, 100}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {890, 430, 200, 100}},
        {"bottom-left, offset up", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {105, 55, 10, 10}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {5, -5},
         {-30, -40},
         {120, 65, 970, 460}},
        {"horizontal band at the top",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 80},
         {100, 470, 1000, 80}},
    };
    for (const Case& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.aMin;
        rt.anchorMax = c.aMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        UiRect r = UiLayout::Place(rt, parent, 1.f);
        ExpectRect(r, c.expect.x, c.expect.y, c.expect.w, c.expect.h, c.name);
    }
    // Reference pixels scale; anchors stay fractions of the parent.
    RectTransform rt;
    // The margins are left, bottom, right, top. At half scale the width is 960 - 5 - 15 = 940 and
    // the height 540 - 10 - 20 = 510.
    rt.Stretch(10, 20, 30, 40);
    ExpectRect(UiLayout::Place(rt, {0, 0, 960, 540}, 0.5f), 5, 10, 940, 510,
               "stretch at half scale");
}

TEST(UiLayout, CanvasScaleFitsReferenceOnEveryAspect) {
    Canvas c; // 1920x1080 reference, default: fit
    struct Case {
        Vector2 screen;
        float scale;
    };
    for (Case k : {Case{{1920, 1080}, 1.f},
                   {{1280, 720}, 2.f / 3.f},
                   {{2400, 1080}, 1.f},                // 20:9 phone
                   {{2048, 1536}, 2048.f / 1920.f}}) { // 4:3 tablet
        // Fitting takes the smaller ratio: 2400x1080 gives 1.25 by width and 1 by height, so 1.
        float s = UiLayout::CanvasScale(c, k.screen);
        EXPECT_NEAR(s, k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y;
        // The whole reference frame is on screen.
        EXPECT_LE(1920.f * s, k.screen.x + 0.01f);
        EXPECT_LE(1080.f * s, k.screen.y + 0.01f);
    }
    // Both screens below tell the modes apart: by height 2048x1536 gives 1.422 where fitting gave
    // 1.067.
    c.matchWidthOrHeight = 1.f; // by height
    EXPECT_NEAR(UiLayout::CanvasScale(c, {2048, 1536}), 1536.f / 1080.f, 1e-4f);
    c.matchWidthOrHeight = 0.f; // by width
    EXPECT_NEAR(UiLayout::CanvasScale(c, {2400, 1080}), 2400.f / 1920.f, 1e-4f);
}

TEST(UiLayout, TreeOrderScaleAndRotationOfWidgets) {
    GameObject *front = nullptr, *back = nullptr, *scaled = nullptr;
    TestEngine t([&](Scene&) {
        GameObject* top = GameObject::Create("Top");
        top->AddComponent<Canvas>()->sortingOrder = 5;
        back = GameObject::Create("Back");
        back->AddComponent<Canvas>()->sortingOrder = 0;
        GameObject* panel = GameObject::Create("Panel", back);
        panel->AddComponent<RectTransform>()->sizeDelta = {400, 200};
        scaled = GameObject::Create("Scaled", panel);
        scaled->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        scaled->transform().SetLocalScale({2, 2, 1});
        front = GameObject::Create("Front", top);
        front->AddComponent<RectTransform>();
    });
    auto nodes = UiLayout::Build(t.scene(), {1920, 1080});
    // Fatal, because the checks below index up to node 4.
    ASSERT_EQ(nodes.size(), 5u);
    // The lower sorting order draws first, whatever the scene order.
    EXPECT_EQ(nodes[0].object, back);
    EXPECT_EQ(nodes[4].object, front);
    const UiNode& s = nodes[2];
    ASSERT_EQ(s.object, scaled);
    // Doubled about its pivot (the centre): covers 860..1060 on x.
    EXPECT_TRUE(s.Hit({865, 540}));
    EXPECT_FALSE(s.Hit({850, 540}));
    // The turned widget is 100 wide and 300 tall, reaching 150 up but only 50 sideways. Turning
    // before scaling would swap the two results.
    scaled->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    scaled->transform().SetLocalScale({3, 1, 1}); // wide, then turned upright
    // This replaces the nodes that s refers into, so the checks below index the list afresh.
    nodes = UiLayout::Build(t.scene(), {1920, 1080});
    EXPECT_TRUE(nodes[2].Hit({960, 540 + 140}));
    EXPECT_FALSE(nodes[2].Hit({960 + 140, 540}));
}

// A kept node list laid out again frame after frame holds what a fresh
// layout holds: nothing left from the last frame, and canvases of one
// sorting order in scene order.
TEST(UiLayout, KeptNodeListMatchesAFreshLayoutFrameAfterFrame) {
    GameObject *first = nullptr, *second = nullptr, *low = nullptr, *hidden = nullptr;
    TestEngine t([&](Scene&) {
        first = GameObject::Create("First");
        first->AddComponent<Canvas>()->sortingOrder = 3;
        hidden = GameObject::Create("Hidden", first);
        hidden->AddComponent<RectTransform>();
        second = GameObject::Create("Second");
        second->AddComponent<Canvas>()->sortingOrder = 3;
        low = GameObject::Create("Low");
        low->AddComponent<Canvas>()->sortingOrder = -1;
    });
    // Compares which objects are listed and in what order, not their rectangles.
    auto objects = [](const std::vector<UiNode>& nodes) {
        std::vector<GameObject*> out;
        for (const UiNode& n : nodes) out.push_back(n.object);
        return out;
    };
    UiNodeList kept;
    const Vector2 screen{1280, 720};
    EXPECT_EQ(objects(kept.Build(t.scene(), screen)),
              (std::vector<GameObject*>{low, first, hidden, second}));
    hidden->SetActive(false);
    EXPECT_EQ(objects(kept.Build(t.scene(), screen)),
              (std::vector<GameObject*>{low, first, second}));
    // Low was created last, so the tie must put it behind Second even though the kept list had it
    // first.
    low->GetComponent<Canvas>()->sortingOrder = 3; // now last of the three at 3
    EXPECT_EQ(objects(kept.Build(t.scene(), screen)), objects(UiLayout::Build(t.scene(), screen)));
    EXPECT_EQ(objects(kept.nodes()), (std::vector<GameObject*>{first, second, low}));
}
