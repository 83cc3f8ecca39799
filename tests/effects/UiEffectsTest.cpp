#include "effects/CameraMove.h"
#include "effects/ImageManipulator.h"
#include "effects/OnEnableEvent.h"
#include "effects/StarFxControllerNew.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
Touch Finger(int id, Vector2 pos, Vector2 delta, TouchPhase phase) {
    Touch t;
    t.fingerId = id;
    t.position = pos;
    t.deltaPosition = delta;
    t.phase = phase;
    return t;
}
// The fingers on the screen, fed to the input step of every frame (the
// engine rolls touches over to "stationary" at each frame start).
struct TouchFeed {
    std::vector<Touch> touches;
    TouchFeed() {
        // The callback keeps this pointer, so a registered TouchFeed must stay at one address.
        Engine::Get().onPollInput.push_back([this] { Input::SetTouches(touches); });
    }
    ~TouchFeed() {
        Engine::Get().onPollInput.pop_back();
        Input::SetTouches({});
    }
};
} // namespace

TEST(CameraMove, DriftsSlowlyAndAHorizontalSwipeSetsSpeedAndDirection) {
    TestEngine te;
    GameObject* bus = GameObject::Create("Bus");
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    cam->transform().SetLocalPosition({0, 2, -10});
    auto* orbit = cam->AddComponent<CameraMove>();
    orbit->vehicleRoot = &bus->transform();
    TouchFeed feed;
    te.Step(300);
    EXPECT_NEAR(orbit->x, 0.1f, 0.002f);
    // The camera stays on its circle around the bus.
    EXPECT_NEAR(glm::length(Vector2(cam->transform().position().x, cam->transform().position().z)),
                10.f, 1e-3f);

    camera->fieldOfView = 40.f;
    feed.touches = {Finger(0, {500, 300}, {-30, 0}, TouchPhase::Moved)};
    te.Step(300);
    EXPECT_NEAR(orbit->x, -5.f, 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f);
    // A finger held still keeps the orbit as it is.
    feed.touches = {Finger(0, {500, 300}, {0, 0}, TouchPhase::Stationary)};
    float held = orbit->x;
    te.Step(30);
    EXPECT_FLOAT_EQ(orbit->x, held);
    feed.touches.clear();
    te.Step(300);
    EXPECT_NEAR(orbit->x, 0.1f, 0.01f);
}

TEST(StarFx, StarsAppearOneByOneAndTheDownArrowStartsAgain) {
    TestEngine te;
    GameObject* root = GameObject::Create("Stars");
    auto* fx = root->AddComponent<StarFxControllerNew>();
    for (int i = 0; i < 3; ++i) fx->starFX.push_back(GameObject::Create("Star", root));
    fx->ea = 3;
    fx->delay = 0.5f;
    auto shown = [&] {
        int n = 0;
        for (auto& s : fx->starFX) n += s->activeSelf();
        return n;
    };
    te.Step(1);
    EXPECT_EQ(shown(), 0);
    // At 60 frames a second, 30 frames are the 0.5 s delay. The single frame run before puts the
    // checks at frames 31, 61 and 91, just past each star's moment.
    for (int expected : {1, 2, 3}) {
        te.Step(30);
        EXPECT_EQ(shown(), expected) << Time::time;
    }
    te.Step(60);
    EXPECT_TRUE(fx->isEnd);
    EXPECT_EQ(shown(), 3);
    bool pressed = false;
    // Only the first poll reports the key as down. The callback refers to a local variable, so it
    // must be popped before the test ends.
    Engine::Get().onPollInput.push_back([&] {
        Input::SetKey("Down", !pressed);
        pressed = true;
    });
    te.Step(1);
    Engine::Get().onPollInput.pop_back();
    Input::SetKey("Down", false);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(fx->isEnd);
    te.Step(31);
    EXPECT_EQ(shown(), 1);
}

TEST(OnEnableEvent, FiresEachTimeItsObjectIsShown) {
    TestEngine te;
    GameObject* g = GameObject::Create("Panel");
    int fired = 0;
    // The listener is added after the component, and the count is still 0 when the loop begins, so
    // only later showings are counted.
    g->AddComponent<OnEnableEvent>()->OnEnbledEvent.AddListener([&] { ++fired; });
    te.Step();
    for (int shown = 1; shown <= 2; ++shown) {
        g->SetActive(false);
        EXPECT_EQ(fired, shown - 1);
        g->SetActive(true);
        // No frame runs in between, so the event has to fire inside SetActive itself.
        EXPECT_EQ(fired, shown);
    }
}

// A 1000x600 window at the centre of a 1920x1080 canvas holding a map image
// of the same size.
// The map window and its image: 1000 x 600 reference pixels on a screen of
// the reference size, or (`stretched`, as the game's full map is laid out)
// the window stretched over the canvas 60 pixels in from its edges, the
// image stretched over the window, a masked window, on a 1280 x 720 screen.
struct MapFixture {
    TestEngine te;
    std::unique_ptr<TouchFeed> feed;
    ImageManipulator* map;
    RectTransform* image;
    explicit MapFixture(bool stretched = false) {
        Screen::width = stretched ? 1280 : 1920;
        Screen::height = stretched ? 720 : 1080;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* window = GameObject::Create("Window", canvas);
        auto* w = window->AddComponent<RectTransform>();
        w->sizeDelta = {1000, 600};
        GameObject* img = GameObject::Create("Map", window);
        image = img->AddComponent<RectTransform>();
        image->sizeDelta = {1000, 600};
        if (stretched) {
            w->Stretch(60, 60, 60, 60);
            image->Stretch();
            window->AddComponent<RectMask>();
            // Pictures only (the game's map draws itself): touches go to the map.
            img->AddComponent<Image>()->raycastTarget = false;
            GameObject::Create("Hud", canvas)->AddComponent<Image>()->raycastTarget = false;
        }
        map = window->AddComponent<ImageManipulator>();
        map->maskImageRectTransform = w;
        map->rawImageRectTransform = image;
        map->StoreInitials();
        map->fullMapMode = true;
        feed = std::make_unique<TouchFeed>();
        te.Step();
    }
    ~MapFixture() {
        Screen::width = 1920;
        Screen::height = 1080;
    }
    void Set(std::vector<Touch> t) {
        feed->touches = std::move(t);
        te.Step();
    }
    void Drag(Vector2 from, Vector2 by) {
        Set({Finger(0, from, {0, 0}, TouchPhase::Began)});
        Set({Finger(0, from + by, by, TouchPhase::Moved)});
        Set({});
    }
    void Pinch(float fromGap, float toGap) {
        Vector2 c{960, 540};
        Set({Finger(0, c - Vector2(fromGap / 2, 0), {}, TouchPhase::Began),
             Finger(1, c + Vector2(fromGap / 2, 0), {}, TouchPhase::Began)});
        Set({Finger(0, c - Vector2(toGap / 2, 0), {}, TouchPhase::Moved),
             Finger(1, c + Vector2(toGap / 2, 0), {}, TouchPhase::Moved)});
        Set({});
    }
};

TEST(ImageManipulator, DragsOnlyWhenZoomedInAndTheImageAlwaysCoversTheWindow) {
    MapFixture f;
    f.Drag({960, 540}, {100, 50});
    EXPECT_EQ(f.image->anchoredPosition, Vector2(0, 0)); // at its initial scale it stays

    f.Pinch(200, 400); // zoom in twice
    EXPECT_NEAR(f.image->transform().localScale().x, 2.f, 1e-4f);
    f.Drag({960, 540}, {100, 50});
    EXPECT_EQ(f.image->anchoredPosition, Vector2(100, 50));
    f.Drag({960, 540}, {600, -400}); // edges never come inside the window
    EXPECT_EQ(f.image->anchoredPosition, Vector2(500, -300));

    f.Pinch(400, 40); // far below the covering scale
    EXPECT_FLOAT_EQ(f.image->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(f.image->transform().localScale().z, 1.f);
    EXPECT_EQ(f.image->anchoredPosition, Vector2(0, 0));

    f.Pinch(200, 300);
    f.map->RevertToInitialValues();
    EXPECT_FLOAT_EQ(f.image->transform().localScale().x, 1.f);
    // A finger outside the image does nothing.
    EXPECT_FALSE(f.map->InsideImage({200, 540}));
    EXPECT_TRUE(f.map->InsideImage({460, 240})); // minimum corner, inclusive
    EXPECT_FALSE(f.map->InsideImage({1460, 540}));
}

// The game's full map: a stretched window and image. Zoomed in twice, the
// image pans to its own edges (900 x 480 reference pixels each way, not the
// window's margin); pinched back in it sits flush again; and what it draws is
// cut to the window while what follows is not.
TEST(ImageManipulator, AStretchedMapPansToItsEdgesSitsFlushAgainAndIsCutToItsWindow) {
    MapFixture f(true); // 2/3 screen pixels per reference pixel
    f.Pinch(200, 400);
    ASSERT_NEAR(f.image->transform().localScale().x, 2.f, 1e-4f);
    for (int i = 0; i < 3; ++i) f.Drag({960, 540}, {-300, 300}); // 450 reference pixels each
    EXPECT_NEAR(f.image->anchoredPosition.x, -900.f, 1e-2f);
    EXPECT_NEAR(f.image->anchoredPosition.y, 480.f, 1e-2f);

    UiDrawList list;
    BuildSceneUi(f.te.scene(), {1280, 720}, list);
    const auto& clips = list.clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_TRUE(clips[0].clipped);
    EXPECT_EQ(clips[0].firstQuad, 0u); // the map's quad
    EXPECT_NEAR(clips[0].rect.x, 40.f, 1e-3f);
    EXPECT_NEAR(clips[0].rect.y, 40.f, 1e-3f);
    EXPECT_NEAR(clips[0].rect.w, 1200.f, 1e-3f);
    EXPECT_NEAR(clips[0].rect.h, 640.f, 1e-3f);
    EXPECT_FALSE(clips[1].clipped);
    EXPECT_EQ(clips[1].firstQuad, 1u); // the HUD after it
    EXPECT_EQ(list.quadCount(), 2u);

    f.Pinch(400, 200);
    EXPECT_NEAR(f.image->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(f.image->anchoredPosition.x, 0.f, 1e-3f);
    EXPECT_NEAR(f.image->anchoredPosition.y, 0.f, 1e-3f);
}
