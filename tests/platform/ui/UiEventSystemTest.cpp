#include "platform/ui/UiEventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchTracker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {
const Vector2 kScreen{1920, 1080};

// The position is measured from the parent's centre, in reference pixels. The Image gives the box
// a graphic that touches can hit; an invisible overlay would not block the button below it.
GameObject* Box(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    g->AddComponent<Image>();
    return g;
}

// A canvas with a button under an overlay panel, a drag area and a slider.
struct UiFixture : ::testing::Test {
    // Filled in while the scene is being built and used by the tests as plain pointers; the
    // fixture never deletes them.
    GameObject *canvas = nullptr, *button = nullptr, *label = nullptr, *overlay = nullptr,
               *drag = nullptr, *slider = nullptr;
    int clicks = 0, downs = 0, ups = 0, endDrags = 0;
    Vector2 dragged{0, 0};
    std::unique_ptr<TestEngine> t;
    TouchTracker touches;

    void SetUp() override {
        // Input is static and outlives each fixture, so touches or keys left from an earlier test
        // are cleared before the engine starts.
        Input::Reset();
        t = std::make_unique<TestEngine>([this](Scene&) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            button = Box("Button", canvas, {-400, 0}, {300, 100});
            auto* b = button->AddComponent<Button>();
            b->onClick.AddListener([this] { ++clicks; });
            b->onPointerDown.AddListener([this] { ++downs; });
            b->onPointerUp.AddListener([this] { ++ups; });
            label =
                GameObject::Create("Label", button); // a child graphic: the tap reaches the button
            label->AddComponent<RectTransform>()->Stretch();
            label->AddComponent<Image>();
            // Centred on the button and created after it, so once active it covers the whole
            // 300x100 button. It stays inactive until a test needs it, otherwise no tap would get
            // through.
            overlay = Box("Overlay", canvas, {-400, 0}, {600, 600});
            overlay->SetActive(false);
            drag = Box("DragArea", canvas, {400, 0}, {400, 400});
            auto* et = drag->AddComponent<EventTrigger>();
            et->onDrag.AddListener([this](float x, float y) { dragged += Vector2(x, y); });
            et->onEndDrag.AddListener([this] { ++endDrags; });
            // 1000 wide around x = 0, so the track runs from -500 to 500 and each 250 pixels is a
            // quarter of the range.
            slider = Box("Slider", canvas, {0, -400}, {1000, 40});
            slider->AddComponent<Slider>();
        });
    }
    void TearDown() override { Input::Reset(); }

    // Reference pixels from the centre -> screen pixels (scale 1 at 1920x1080).
    static Vector2 At(float x, float y) { return Vector2(960 + x, 540 + y); }
    void Frame() {
        // Process must come before BeginFrame: BeginFrame ends the Began phase and drops ended
        // touches, so the other order would hide presses and releases from the widgets.
        UiEventSystem::For(t->scene()).Process(t->scene(), kScreen);
        Input::BeginFrame();
    }
    void Tap(Vector2 p) {
        // Press and release fall in separate frames, so the button sees a down and then an up.
        touches.Down(TouchTracker::kMouse, p);
        Frame();
        touches.Up(TouchTracker::kMouse, p);
        Frame();
    }
};
} // namespace

TEST_F(UiFixture, TapClicksTopmostTargetRespectingGroupsAndInteractable) {
    Tap(At(-400, 0)); // on the child label: bubbles to the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    overlay->SetActive(true); // an image on top swallows the tap
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 1);

    overlay->GetComponent<Image>()->raycastTarget = false; // decoration only
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 2);

    overlay->GetComponent<Image>()->raycastTarget = true;
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts =
        false; // a group that lets touches through
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 3);

    button->GetComponent<Button>()->interactable = false;
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 3);
    // Of the five taps so far, the one swallowed by the overlay and the one on the disabled button
    // gave no down, which leaves three.
    EXPECT_EQ(downs, 3);

    button->GetComponent<Button>()->interactable = true;
    // The button is 300 wide, so its right edge is 150 from its centre and 151 misses by one
    // pixel. The overlay is still active there but lets touches through.
    Tap(At(-400 + 151, 0)); // just outside
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiFixture, ReleaseAwayFromButtonIsNoClickAndHoldReportsDownUp) {
    touches.Down(TouchTracker::kMouse, At(-400, 0));
    Frame();
    EXPECT_TRUE(button->GetComponent<Button>()->pressed);
    Frame(); // held
    // 300 above the button's centre, far outside its half height of 50. The button that took the
    // press still gets the up and drops its pressed state, but no click follows.
    touches.Move(TouchTracker::kMouse, At(0, 300));
    Frame();
    touches.Up(TouchTracker::kMouse, At(0, 300));
    Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->GetComponent<Button>()->pressed);
}

TEST_F(UiFixture, DragsReportReferencePixelsAndSlidersFollow) {
    // Any pointer id works here, not just the mouse. Two moves of (30, -10) add up to (60, -20),
    // and the release raises a single end of drag.
    touches.Down(7, At(400, 0));
    Frame();
    touches.Move(7, At(430, -10));
    Frame();
    touches.Move(7, At(460, -20));
    Frame();
    touches.Up(7, At(460, -20));
    Frame();
    EXPECT_NEAR(dragged.x, 60.f, 1e-3f);
    EXPECT_NEAR(dragged.y, -20.f, 1e-3f);
    EXPECT_EQ(endDrags, 1);

    auto s = slider->GetComponent<Slider>();
    // 250 pixels from the left end of a 1000 pixel track gives 0.25. The press alone sets the
    // value, before any move.
    touches.Down(TouchTracker::kMouse, At(-500 + 250, -400));
    Frame();
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
    touches.Move(TouchTracker::kMouse, At(900, -380)); // past the end clamps
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 1.f);
    touches.Up(TouchTracker::kMouse, At(900, -380));
    Frame();
}

// A press becomes a drag once the finger has moved 5 screen pixels from where
// it went down: a shorter wobble reports no drag and no end of a drag.
TEST_F(UiFixture, APressBecomesADragFromFivePixels) {
    for (float dx : {4.9f, 5.f}) {
        dragged = {0, 0};
        endDrags = 0;
        touches.Down(3, At(400, 0));
        Frame();
        touches.Move(3, At(400 + dx, 0));
        Frame();
        touches.Up(3, At(400 + dx, 0));
        Frame();
        const bool drag = dx >= 5.f;
        EXPECT_NEAR(dragged.x, drag ? dx : 0.f, 1e-3f) << dx;
        EXPECT_EQ(endDrags, drag ? 1 : 0) << dx;
    }
}

// While the overlay covers the screen it takes every touch and hears each
// lift; a press that began under it stays dead after it goes.
TEST_F(UiFixture, TouchOverlaySwallowsTouchesWhileItCovers) {
    bool covers = true;
    std::vector<Vector2> lifts;
    UiEventSystem::SetOverlay({[&] { return covers; },
                               [&](Vector2 p, Vector2 screen) {
                                   EXPECT_EQ(screen, kScreen);
                                   lifts.push_back(p);
                               }});
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(lifts[0], At(-400, 0));

    touches.Down(TouchTracker::kMouse, At(-400, 0)); // pressed while covered
    Frame();
    covers = false;
    touches.Up(TouchTracker::kMouse, At(-400, 0));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(lifts.size(), 1u);

    touches.Down(TouchTracker::kMouse, At(-400, 0)); // pressed on the button, then covered
    Frame();
    covers = true;
    touches.Up(TouchTracker::kMouse, At(-400, 0));
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1); // the widget's press was let go without a click
    EXPECT_EQ(lifts.size(), 2u);

    covers = false;
    Tap(At(-400, 0));
    EXPECT_EQ(clicks, 1);
    UiEventSystem::SetOverlay({});
}

// Handlers that change the list while it runs: the running call reaches the
// handlers there were when it began; the change holds afterwards.
TEST(Event, HandlersAddingOrClearingDuringACallApplyAfterIt) {
    Event<int> e;
    std::vector<int> calls;
    e.AddListener([&](int v) {
        calls.push_back(v);
        if (v == 1) e.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    e.AddListener([&](int v) { calls.push_back(10 + v); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    EXPECT_EQ(e.listenerCount(), 3u);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 12, 102}));

    Event<> c;
    int after = 0;
    c.AddListener([&] {
        c.RemoveAllListeners();
        c.AddListener([&] { ++after; });
    });
    c.AddListener([&] { ++after; });
    c.Invoke(); // the second handler still runs in this call
    EXPECT_EQ(after, 1);
    EXPECT_EQ(c.listenerCount(), 1u);
    c.Invoke(); // only the handler added after the clear is left
    EXPECT_EQ(after, 2);
}

TEST(TouchTracker, MouseAndFingersGetLowestFreeIdsAndKeepBegan) {
    Input::Reset();
    TouchTracker t;
    // The mouse and the raw pointer 1234 are given the small ids 0 and 1, in order of arrival.
    t.Down(TouchTracker::kMouse, {10, 10});
    t.Down(1234, {50, 50});
    t.Move(1234, {60, 55}); // same frame: still Began, delta accumulated
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 5));
    Input::BeginFrame();
    // The ended touch stays readable until the next BeginFrame, which removes it and frees its id.
    t.Up(TouchTracker::kMouse, {12, 10});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    t.Down(99, {0, 0}); // reuses the freed id 0
    // Index and finger id are separate things: the older finger has moved down to index 0 and
    // keeps id 1, while the new touch sits at index 1 with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    t.Move(1234, {70, 55});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::Reset();
}

// The arrows move a focused field's caret on screen: in right-to-left text
// the left arrow goes forward in reading order.
TEST_F(UiFixture, ArrowsMoveTheCaretTheWayTheTextReads) {
    GameObject* box = Box("Field", canvas, {0, 300}, {600, 100});
    auto* field = box->AddComponent<InputField>();
    // The tap gives the field its focus, without which the key presses below would not reach it.
    Tap(At(0, 300));
    ASSERT_TRUE(field->focused);
    // The frame after the release lets the next press of the same key count as a new one, as the
    // two Lefts in a row need.
    auto press = [&](const char* key) {
        Input::SetKey(key, true);
        Frame();
        Input::SetKey(key, false);
        Frame();
    };
    // From the start: right, left, left. Latin ends at the start again;
    // in Hebrew right is backward (stays) and each left moves one letter on.
    for (auto [text, caret] : {std::pair<std::string, size_t>{"abc", 0}, {"אבג", 4}}) {
        field->SetText(text);
        field->CaretToStart();
        press("Right");
        press("Left");
        press("Left");
        // The caret counts bytes: two Hebrew letters of two bytes each in UTF-8 make 4. In "abc"
        // it goes 0, 1, 0 and then stays at the start.
        EXPECT_EQ(field->caret(), caret) << text;
        press("End");
        EXPECT_EQ(field->caret(), text.size());
        press("Home");
        EXPECT_EQ(field->caret(), 0u);
    }
}
