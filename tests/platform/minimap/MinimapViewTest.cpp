/*
 * Checks the minimap from its arithmetic up to the running component. The projection tests turn
 * ground points into pixels and back, the clip tests cut lines and pin points to a round or
 * rectangular frame, and one scene test draws a whole map and inspects the vertices it produced. A
 * last test switches between the corner map and the full map through buttons and direct calls,
 * counting the hooks. Map pixels have y pointing up, and ground positions use x for east and z for
 * north.
 */
#include "platform/minimap/MinimapView.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapSizeManager.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
} // namespace

// A 200 px map of 100 m at (0, 0) px centred on (10, 20): east is right and
// north up in a north-up view; with the bus heading east, east is up and
// north is left; heading south turns the map upside down.
TEST(MinimapProjection, MapsGroundToPixelsAndBack) {
    // Centred on pixel (0, 0), so expected pixels are plain offsets from the followed point. 200
    // px over 100 m gives 2 px per metre: 10 m east lands at (20, 0) with heading 0 and at (0, 20)
    // with heading 90.
    UiRect rect{-100, -100, 200, 200};
    struct Case {
        float heading;
        Vector3 world;
        Vector2 pixel;
    };
    for (Case k : {Case{0, {10, 0, 20}, {0, 0}}, Case{0, {20, 0, 20}, {20, 0}},
                   Case{0, {10, 0, 30}, {0, 20}}, Case{90, {20, 0, 20}, {0, 20}},
                   Case{90, {10, 0, 30}, {-20, 0}}, Case{180, {10, 0, 30}, {0, -20}},
                   Case{-90, {20, 0, 20}, {0, -20}}}) {
        MinimapProjection p = MinimapProjection::Follow(rect, {10, 0, 20}, k.heading, 100.f);
        std::string what = "heading " + std::to_string(k.heading);
        ExpectNear(p.ToMap(k.world), k.pixel, what);
        // A pixel carries no height, so only x and z can make the round trip.
        Vector3 back = p.ToWorld(k.pixel);
        EXPECT_NEAR(back.x, k.world.x, 1e-3f) << what;
        EXPECT_NEAR(back.z, k.world.z, 1e-3f) << what;
    }
    MinimapProjection east = MinimapProjection::Follow(rect, {}, 90.f, 100.f);
    EXPECT_NEAR(east.MapAngle(90.f), 0.f, 1e-4f);   // the bus arrow points up
    // Map angles run clockwise from up and are relative to the heading: 180 - 90 = 90.
    EXPECT_NEAR(east.MapAngle(180.f), 90.f, 1e-4f); // south is to the right
    EXPECT_NEAR(MinimapProjection::HeadingOf({1, 0, 0}), 90.f, 1e-4f);
    // Due south sits where an angle wraps round; the result has to be +180, not -180.
    EXPECT_NEAR(MinimapProjection::HeadingOf({0, 0, -1}), 180.f, 1e-4f);
}

TEST(MinimapProjection, FitShowsTheWholeMapNorthUpWithoutStretching) {
    // A 400 x 200 px view of a 1000 x 1000 m map: height limits, 0.2 px per metre.
    MinimapProjection p = MinimapProjection::Fit({0, 0, 400, 200}, {-500, 0, -500}, {500, 0, 500});
    EXPECT_FLOAT_EQ(p.pixelsPerMetre, 0.2f);
    // The square map takes 1000 * 0.2 = 200 px of the 400 px width and is centred, which leaves
    // (400 - 200) / 2 = 100 px free on either side.
    ExpectNear(p.ToMap({-500, 0, -500}), {100, 0}, "south-west corner");
    ExpectNear(p.ToMap({500, 0, 500}), {300, 200}, "north-east corner");
}

TEST(MinimapClip, CutsLinesToTheFrameAndPinsMarkersToItsRim) {
    MinimapClip circle{MinimapClip::Shape::Circle, {0, 0, 100, 100}}; // centre 50,50, r 50
    MinimapClip rect{MinimapClip::Shape::Rect, {0, 0, 100, 50}};
    struct Case {
        const MinimapClip* clip;
        Vector2 a, b;
        bool kept;
        Vector2 ca, cb;
    };
    for (Case k : {Case{&circle, {40, 50}, {60, 50}, true, {40, 50}, {60, 50}},   // inside
                   Case{&circle, {-50, 50}, {150, 50}, true, {0, 50}, {100, 50}}, // through
                   Case{&circle, {50, 50}, {50, 200}, true, {50, 50}, {50, 100}}, // leaving
                   Case{&circle, {0, 0}, {10, 0}, false, {}, {}},                 // corner, outside
                   Case{&circle, {-10, 120}, {120, 120}, false, {}, {}},          // passes above
                   Case{&rect, {-20, 25}, {120, 25}, true, {0, 25}, {100, 25}},
                   Case{&rect, {50, -10}, {50, 10}, true, {50, 0}, {50, 10}},
                   Case{&rect, {-10, 60}, {110, 60}, false, {}, {}},
                   Case{&rect, {-10, -10}, {-10, 100}, false, {}, {}}}) {
        // ClipSegment moves the end points it is given, so it works on copies and the case keeps
        // its originals for the label.
        Vector2 a = k.a, b = k.b;
        bool kept = k.clip->ClipSegment(a, b);
        std::string what = "from " + std::to_string(k.a.x) + "," + std::to_string(k.a.y);
        EXPECT_EQ(kept, k.kept) << what;
        // The end points are compared only for a segment that was kept and expected to be; a wrong
        // verdict has already been reported above.
        if (!kept || !k.kept) continue;
        ExpectNear(a, k.ca, what);
        ExpectNear(b, k.cb, what);
    }
    ExpectNear(circle.ClampInside({60, 60}), {60, 60}, "inside stays");
    ExpectNear(circle.ClampInside({250, 50}), {100, 50}, "pinned east");
    // The inset shrinks the radius from 50 to 40 around the same centre, so the pin lands at y =
    // 50 - 40 = 10.
    ExpectNear(circle.Inset(10).ClampInside({50, -100}), {50, 10}, "pinned south, inset");
    // A rectangle clamps each axis by itself: 150 becomes 100 and -5 becomes 0.
    ExpectNear(rect.ClampInside({150, -5}), {100, 0}, "rect corner");
    EXPECT_TRUE(circle.Contains({50, 99}));
    // Inside the bounding square but about 69 px from the centre, beyond the radius of 50.
    EXPECT_FALSE(circle.Contains({99, 99}));
}

namespace {
// A round 300 px minimap following a bus on a long east-west road, with the
// destination far off the map.
struct MapScene {
    // Declared first because members are initialised in order: the lookups below need the scene
    // this builds.
    TestEngine t{[](Scene& s) {
        auto& w = s.GetOrAddSystem<MinimapWorld>();
        int a = w.graph.AddNode({-2000, 0, 0}), b = w.graph.AddNode({2000, 0, 0});
        w.graph.AddEdge(a, b);
        // The drawn lines are separate from the graph. The north-south road is only drawn; routing
        // knows just the east-west edge. Each line has its width at the same index in roadWidths.
        w.roadLines = {{{-2000, 0, 0}, {2000, 0, 0}}, {{0, 0, -2000}, {0, 0, 2000}}};
        w.roadWidths = {12, 12};
        GameObject* canvas = GameObject::Create("Canvas");
        // The same size as the screen passed to BuildSceneUi, so one canvas unit is one pixel and
        // the 300-unit map has a radius of 150 px.
        canvas->AddComponent<Canvas>()->referenceResolution = {800, 600};
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* map = GameObject::Create("Map", canvas);
        auto* rt = map->AddComponent<RectTransform>();
        rt->sizeDelta = {300, 300};
        map->AddComponent<MinimapView>()->route = map->AddComponent<MinimapRoute>();
        GameObject* bus = GameObject::Create("Bus");
        bus->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        GameObject::Create("Goal")->transform().SetLocalPosition({1500, 0, 0});
    }};
    Ref<MinimapView> view = GameObject::Find("Canvas/Map")->GetComponent<MinimapView>();
    Ref<MinimapRoute> route = GameObject::Find("Canvas/Map")->GetComponent<MinimapRoute>();
    MapScene() {
        route->SetStartingPoint(&GameObject::Find("Bus")->transform());
        route->SetDestinationPoint(&GameObject::Find("Goal")->transform());
    }
};
} // namespace

// Everything but the frame stays inside the round map: lines are cut at the
// rim and the far destination is pinned inside it.
TEST(MinimapView, DrawsInsideItsRoundFrame) {
    MapScene f;
    // No frame is stepped after the end points are set, so the route has to be available at once.
    ASSERT_GE(f.route->route().size(), 2u);
    UiDrawList list;
    BuildSceneUi(f.t.scene(), {800, 600}, list);
    const auto& v = list.vertices();
    ASSERT_GT(list.quadCount(), 6u); // frame, background, roads, route, markers
    Vector2 centre{400, 300};
    float radius = 150.f, slack = 0.25f * 20.f; // a capsule quad's corners pass its rounded end
    // Skips the frame and the background, which are drawn first. Each quad owns four consecutive
    // vertices.
    for (size_t q = 2; q < list.quadCount(); ++q)
        for (size_t k = 0; k < 4; ++k) {
            Vector2 p{v[q * 4 + k].x, v[q * 4 + k].y};
            EXPECT_LE(glm::length(p - centre), radius + slack) << "quad " << q;
        }
    // Zooming changes the scale within limits.
    float before = f.view->metresAcross;
    f.view->ZoomIn();
    EXPECT_LT(f.view->metresAcross, before);
    // More steps than the range needs; the exact comparison below holds only if zooming out stops
    // on the limit itself.
    for (int i = 0; i < 20; ++i) f.view->ZoomOut();
    EXPECT_EQ(f.view->metresAcross, f.view->maxMetresAcross);
}

TEST(MinimapSizeManager, OpensAndClosesTheFullMapAndCallsTheHooks) {
    TestEngine t{[](Scene&) {
        GameObject* root = GameObject::Create("Map");
        GameObject* mini = GameObject::Create("Mini", root);
        GameObject* full = GameObject::Create("Full", root);
        auto* open = GameObject::Create("Open", mini)->AddComponent<Button>();
        auto* close = GameObject::Create("Close", full)->AddComponent<Button>();
        auto* m = root->AddComponent<MinimapSizeManager>();
        m->miniMap = mini;
        m->fullMap = full;
        m->openButton = open;
        m->closeButton = close;
    }};
    auto m = GameObject::Find("Map")->GetComponent<MinimapSizeManager>();
    GameObject* mini = t.scene().FindPath("Map/Mini");
    // The full map is already inactive here, so this lookup has to find inactive objects too.
    GameObject* full = t.scene().FindPath("Map/Full");
    int opened = 0, closed = 0;
    // Added after the scene has started, so the counts cover only the switches made below.
    m->onFullMapOpened.AddListener([&] { ++opened; });
    m->onFullMapClosed.AddListener([&] { ++closed; });
    EXPECT_FALSE(full->activeSelf()); // starts with the corner map
    EXPECT_TRUE(mini->activeSelf());

    // Goes through the button to prove that the manager listens to it; the test itself connects
    // nothing.
    m->openButton->Click();
    EXPECT_TRUE(m->fullMapMode);
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(mini->activeSelf());
    m->OpenFullMap(); // already open: no second call
    EXPECT_EQ(opened, 1);

    m->closeButton->Click();
    EXPECT_FALSE(m->fullMapMode);
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(mini->activeSelf());
    m->CloseFullMap();
    EXPECT_EQ(closed, 1);

    // From the closed state the first toggle opens and the second closes, so each count rises from
    // 1 to 2.
    m->ToggleFullMap();
    m->ToggleFullMap();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
}
