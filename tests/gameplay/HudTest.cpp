/*
 * Loads the city level through the Harness and checks its HUD by label text, by pedal light and by
 * geometry. The geometry tests put the level into a state, step a frame, and then have
 * UiLayout::Build lay the scene out for a given screen size; the rectangles it returns are in
 * pixels with y growing upwards. The shared helpers pick out the controls among those nodes and
 * compare their bounds. GameplayScript::instance is valid only once the level is loaded, so the
 * Harness comes first. Tests that change the static Screen values put them back at the end.
 */
#include "content/cabin/CabinBuilder.h"
#include "content/menu/AvatarFace.h"
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelResults.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// The driving screen, the pause panel and the result screen hold together
// from 4:3 to 21:9: every button is what a finger on it presses, no two
// controls overlap, nothing leaves the screen, and the top corners stay free
// for the banners. The timer, the speed and gear cluster and the pedal lights.

namespace {
// Width over height runs from 1.33 (1600x1200) to 2.22 (2400x1080). The first two share one shape
// and differ only in scale.
const Vector2 kScreens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1600, 1200}, {2960, 1440}};

// Half a pixel of tolerance keeps rounding and touching edges from counting. With a from 0 to 100,
// a b that starts at 99.6 does not overlap, while one that starts at 99 does.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}
// True for an object and itself, or when one is an ancestor of the other at any depth. A label on
// its own button overlaps it by design, so such pairs are left out.
bool Related(GameObject* a, GameObject* b) {
    for (GameObject* g = a; g; g = g->parent())
        if (g == b) return true;
    for (GameObject* g = b; g; g = g->parent())
        if (g == a) return true;
    return false;
}
// A plain prefix test on the path text: the root "Canvas/Dashboard" also takes in a sibling whose
// name merely begins with "Dashboard".
bool Under(GameObject* g, const std::vector<std::string>& roots) {
    for (const std::string& r : roots)
        if (g->Path().starts_with(r)) return true;
    return false;
}

// The widgets under `roots` that a player reads or presses: buttons, labels
// with text and self-drawn widgets (the minimap); what they lie on (panels,
// backdrops) is not among them.
bool Control(const UiNode& n) {
    // A button is decided here and goes no further, so a disabled one is no control even if it
    // also carries text.
    if (auto b = n.object->GetComponent<Button>()) return b->IsInteractable();
    if (auto t = n.object->GetComponent<Text>()) return !t->text.empty() && n.alpha > 0.f;
    return false;
}

// Checks the scene in whatever state the caller has left it, once per screen size, so panels and
// camera must be set and stepped beforehand. bannerCorners is for the driving screen; the pause
// and result panels may reach into the corners.
void ExpectLayoutHolds(Harness& h, const std::vector<std::string>& roots, bool bannerCorners) {
    for (Vector2 screen : kScreens) {
        const std::string at =
            " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
        // These point into nodes, which must stay unchanged for as long as they are used.
        std::vector<const UiNode*> controls;
        for (const UiNode& n : nodes)
            if (Under(n.object, roots) && Control(n)) controls.push_back(&n);
        // Without this a mistyped root would find nothing and pass. ASSERT leaves the whole
        // function, so the remaining sizes are skipped as well.
        ASSERT_FALSE(controls.empty()) << at;
        // The banners' corners: 480 x 75 reference pixels, 16 in from the edges.
        float u = std::min(screen.x / 1920.f, screen.y / 1080.f);
        // At 1920x1080 u is 1: the left corner spans x 16 to 496 and y 989 to 1064, the right one
        // x 1424 to 1904. At 1600x1200 the width decides, u is 0.83, and a banner is 400 x 62.5
        // pixels.
        UiRect corners[] = {{16 * u, screen.y - 91 * u, 480 * u, 75 * u},
                            {screen.x - 496 * u, screen.y - 91 * u, 480 * u, 75 * u}};
        for (const UiNode* n : controls) {
            UiRect b = n->ScreenBounds();
            EXPECT_TRUE(b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= screen.x + 0.5f &&
                        b.y + b.h <= screen.y + 0.5f)
                << n->object->Path() << " leaves the screen" << at;
            for (const UiRect& c : corners) {
                if (!bannerCorners) break;
                EXPECT_FALSE(Overlap(b, c)) << n->object->Path() << " is in a banner corner" << at;
            }
            if (n->object->GetComponent<Button>()) {
                // Probes the button's centre against all nodes, not just those under the roots, so
                // a panel from elsewhere lying on top is caught too.
                GameObject* handler = UiHit::Handler(UiHit::Topmost(nodes, b.centre()));
                EXPECT_EQ(handler, n->object) << n->object->Path() << " is covered by "
                                              << (handler ? handler->Path() : "nothing") << at;
            }
        }
        // Starting j after i visits each pair once and never compares a control with itself.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                GameObject *a = controls[i]->object, *b = controls[j]->object;
                if (Related(a, b)) continue;
                EXPECT_FALSE(Overlap(controls[i]->ScreenBounds(), controls[j]->ScreenBounds()))
                    << a->Path() << " overlaps " << b->Path() << at;
            }
    }
}

// The screen bounds of the widget at `path` among `nodes`.
UiRect BoundsOf(Harness& h, const std::vector<UiNode>& nodes, const std::string& path,
                const std::string& at) {
    GameObject* g = h.find(path);
    for (const UiNode& n : nodes)
        if (n.object == g) return n.ScreenBounds();
    // A non-fatal failure, since ASSERT cannot be used in a function that returns a value. The
    // caller goes on with an empty rectangle, so later failures for the same path may follow from
    // this one.
    ADD_FAILURE() << path << " is not laid out" << at;
    return UiRect{};
}
} // namespace

// Seconds are cut off, not rounded: 65.5 shows 1:05 and 59.9 shows 0:59, not 1:00. Seconds are
// padded to two digits, minutes are not, as 5:00 and 10:10 show.
TEST(Hud, LevelTimerShowsWholeSecondsInTwoDigits) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    struct Case {
        float left;
        const char* shown;
    };
    for (Case c :
         {Case{65.5f, "1:05"}, {300.f, "5:00"}, {59.9f, "0:59"}, {9.f, "0:09"}, {610.f, "10:10"}}) {
        gs.Lifecycle().GameTime = c.left + Time::deltaTime; // the call takes one frame off first
        gs.Lifecycle().GameTimer();
        EXPECT_EQ(gs.Lifecycle().LevelTimerText->text, c.shown) << c.left;
    }
}

// Follows one drive from engine off through gas to brake. The lights must react to the keyboard
// and to a gamepad axis, although no finger touches the pedals on screen.
TEST(Hud, ClusterShowsSpeedAndGearAndPedalsLightForEverySource) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    auto* cluster = h.find("Canvas/Dashboard/Speedometer")->GetComponent<DriveCluster>().get();
    auto* lights = h.find("Canvas/MobileControls")->GetComponent<PedalLights>().get();
    ASSERT_TRUE(cluster && lights);
    h.Step();
    EXPECT_EQ(cluster->gearText->text, "P"); // engine off
    gs.Dashboard().ActiveEngine();
    // The alpha of an unpressed pedal. A lit pedal must be above it, an unlit one exactly equal to
    // it.
    const float idle = lights->idleAlpha;

    Input::SetKey("W", true); // the keyboard drives: the gas pedal lights
    // Three seconds give the bus time to gain speed, so the speed label has left "0".
    h.RunFor(3.f);
    EXPECT_GT(lights->gas->color.a, idle);
    EXPECT_EQ(lights->brake->color.a, idle);
    EXPECT_NE(cluster->speedText->text, "0");
    // The gear is compared with the vehicle's current one, because which gear three seconds lead
    // to is not this test's concern.
    EXPECT_EQ(cluster->gearText->text,
              std::to_string(VehicleController::activePlayerVehicle->currentGear));
    // The key is released before the brake is pulled; still held, it would keep the gas pedal lit
    // and fail the check below.
    Input::SetKey("W", false);
    Input::SetAxis("Brake", 1.f); // a gamepad's trigger lights the brake
    h.Step();
    EXPECT_EQ(lights->gas->color.a, idle);
    EXPECT_GT(lights->brake->color.a, idle);
    Input::SetAxis("Brake", 0.f);
}

// The driving screen is laid out in two views with two control modes on five sizes, 20 layouts in
// all, before the pause and result panels get their turn.
TEST(HudLayout, DrivingPauseAndResultScreensHoldOnEveryShape) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    gs.Dashboard().ActiveEngine();
    h.RunFor(0.6f);
    const std::vector<std::string> driving = {"Canvas/Dashboard", "Canvas/MobileControls",
                                              "MinimapCanvas/Minimap"};
    for (bool cabin : {false, true}) {
        if (cabin) gs.Options().ChangeCameraAngles(); // the warning moves above the cabin's wheel
        for (int mode : {0, 1}) {                     // the steering wheel, then the touch buttons
            gs.Options().GameControls(mode);
            h.Step();
            ExpectLayoutHolds(h, driving, true);
        }
    }
    // Called a second time to leave the cabin view again before the panels are checked.
    gs.Options().ChangeCameraAngles();

    gs.Navigation().PausePanel->SetActive(true);
    h.Step();
    ExpectLayoutHolds(h, {"OverlayCanvas/PausePanel"}, false);
    // Has to be closed before the result panel is checked: the centre probe looks at all nodes, so
    // an open panel could be found in front of the buttons.
    gs.Navigation().PausePanel->SetActive(false);

    // The panel lies under this canvas, so activating the panel alone would not show it.
    gs.Results().GameCompleteCanvas->SetActive(true);
    gs.Results().GameCompletePanel->SetActive(true);
    h.Step();
    ExpectLayoutHolds(h, {"OverlayCanvas/GameCompleteCanvas/GameCompletePanel"}, false);
}

// The pause, failure, rating and result boxes are solid: an opaque image
// covers each one edge to edge but for its rim, so nothing of the level
// shows through the text on them.
TEST(HudLayout, ModalBoxesHideTheLevelBehindThem) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    h.Step();
    struct Case {
        Ref<GameObject> panel;
        // The path of the area that must be covered: a child named Box for pause and failure, the
        // panel itself for rating and result.
        std::string box;
    };
    const Case cases[] = {
        {gs.Navigation().PausePanel, "OverlayCanvas/PausePanel/Box"},
        {gs.Lifecycle().GameOverPanel, "OverlayCanvas/GameOverPanel/Box"},
        {gs.Results().rateUsPanel, "OverlayCanvas/GameCompleteCanvas/rateUsPanel"},
        {gs.Results().GameCompletePanel, "OverlayCanvas/GameCompleteCanvas/GameCompletePanel"},
    };
    for (const Case& c : cases) {
        // The rating and result boxes need their parent canvas on as well; for the other two it is
        // switched off, so it cannot lie over them.
        gs.Results().GameCompleteCanvas->SetActive(c.box.find("GameComplete") != std::string::npos);
        c.panel->SetActive(true);
        std::vector<UiNode> nodes = UiLayout::Build(h.scene(), {1920, 1080});
        const UiNode* box = nullptr;
        bool covered = false;
        for (const UiNode& n : nodes)
            if (n.object->Path() == c.box) box = &n;
        ASSERT_TRUE(box) << c.box;
        const UiRect b = box->ScreenBounds();
        for (const UiNode& n : nodes) {
            auto img = n.object->GetComponent<Image>();
            // Opacity is the image's own alpha times that of its node, so a solid colour inside a
            // half-faded group does not count as covering.
            if (!img || !img->enabled() || img->color.a * n.alpha < 1.f) continue;
            if (!n.object->Path().starts_with(c.box)) continue;
            const UiRect r = n.ScreenBounds();
            // The rim grows with the box's scale. At scale 1 a box from 0 to 600 is covered by an
            // image from 8 to 592. One image has to reach all four sides; two halves side by side
            // do not add up.
            const float rim = 8.f * box->scale;
            covered = covered || (r.x <= b.x + rim && r.y <= b.y + rim &&
                                  r.x + r.w >= b.x + b.w - rim && r.y + r.h >= b.y + b.h - rim);
        }
        EXPECT_TRUE(covered) << c.box << " lets the level show through";
        c.panel->SetActive(false);
    }
}

// Before the engine runs, the hold button, its rings and the prompt above it
// keep clear of the belt warning under them.
TEST(HudLayout, StartEngineButtonKeepsClearOfTheBeltWarning) {
    Harness h = CityLevel();
    h.Step();
    // The engine is deliberately not started in this test, since the button belongs to the time
    // before that. If it is hidden, the comparisons below mean nothing.
    ASSERT_TRUE(h.active("OverlayCanvas/StartPanel/StartEngineBtn"));
    for (Vector2 screen : kScreens) {
        const std::string at =
            " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
        auto bounds = [&](const std::string& path) { return BoundsOf(h, nodes, path, at); };
        UiRect warning = bounds("Canvas/Dashboard/WarningText");
        UiRect title = bounds("OverlayCanvas/StartPanel/Title");
        // The rings are checked on their own because they have bounds of their own, apart from the
        // button's.
        for (const char* part : {"StartEngineBtn", "Fillbar1", "Fillbar2"}) {
            UiRect r = bounds(std::string("OverlayCanvas/StartPanel/") + part);
            EXPECT_FALSE(Overlap(r, warning)) << part << " covers the belt warning" << at;
            EXPECT_FALSE(Overlap(r, title)) << part << " covers the prompt" << at;
        }
        EXPECT_FALSE(Overlap(title, warning)) << at;
    }
}

TEST(Hud, ResultScreenShowsThePlayerWithTheAvatarTheyChose) {
    struct Case {
        int saved, shown;
    };
    for (Case c : {Case{3, 3}, {0, 0}, {9, 5}}) { // out of range: the last, and a log line
        Harness::Options o;
        o.firstScene = "GamePlayCity";
        // Runs before the level loads, so the badge finds these values when it is set up. The case
        // is captured by value because the callback is kept in the options.
        o.before = [c] {
            SavedState::ModeName.Set("CityMode");
            SavedState::ProfileName.Set("ROSA");
            SavedState::Avatar.Set(c.saved);
        };
        Harness h(o);
        h.Step();
        GameplayScript& gs = *GameplayScript::instance;
        gs.Results().GameCompleteCanvas->SetActive(true);
        gs.Results().GameCompletePanel->SetActive(true);
        h.RunFor(0.2f);
        const std::string badge = "OverlayCanvas/GameCompleteCanvas/GameCompletePanel/PlayerBadge/";
        EXPECT_EQ(h.find(badge + "PlayerName")->GetComponent<Text>()->text, "ROSA");
        // Goes through all six pictures, so a second one left on fails as surely as a wrong one. A
        // saved 9 must show picture 5, the last.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(h.active(badge + "Avatar" + std::to_string(i)), i == c.shown)
                << "saved " << c.saved << ", picture " << i;
            EXPECT_TRUE(h.find(badge + "Avatar" + std::to_string(i))->GetComponent<AvatarFace>())
                << "the result screen draws the face as the menu does";
        }
    }
}

// LevelStatementString holds the whole sentence at once while the label fills up over time: after
// one frame it is a shorter beginning of the sentence, later the full text.
TEST(Hud, HintPanelTypesTheLevelStatement) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    gs.Objectives().HintBtn();
    h.Step();
    const std::string full = gs.Objectives().LevelStatementString;
    ASSERT_FALSE(full.empty());
    const std::string early = gs.Objectives().HintStatementText->text;
    EXPECT_LT(early.size(), full.size());
    EXPECT_EQ(full.compare(0, early.size(), early), 0) << early;
    // Allows 0.05 seconds per character and two steps to spare: 40 characters get 2.1 seconds.
    h.RunFor(0.05f * float(full.size() + 2)); // a step is at least a frame
    EXPECT_EQ(gs.Objectives().HintStatementText->text, full);
}

namespace {
// The cabin's steering wheel rim as the lens draws it on a screen: the
// polygon of its inner or outer edge, in screen pixels from the bottom left.
std::vector<Vector2> RimOnScreen(GameObject* wheel, GameObject* lens, Vector2 screen, bool inner) {
    auto cam = lens->GetComponent<Camera>();
    // Takes the aspect from the screen being tested, with the lens's current field of view, so the
    // lens must already have been fitted to that shape.
    const Matrix4 toClip =
        CameraMath::Projection(cam->fieldOfView, screen.x / screen.y, cam->nearClipPlane,
                               cam->farClipPlane) *
        CameraMath::View(lens->transform().position(), lens->transform().rotation());
    // The radius runs to the middle of the rim, so half the thickness is taken off for the inner
    // edge, which bounds the opening, or added for the outer one.
    const float r =
        CabinBuilder::kWheelRadius + (inner ? -0.5f : 0.5f) * CabinBuilder::kRimThickness;
    std::vector<Vector2> out;
    // 72 points, 5 degrees apart, go once round in the wheel's own XZ plane. The straight sides
    // between them leave the true circle by about 0.1% of the radius at most.
    for (int i = 0; i < 72; ++i) {
        const float a = float(i) * 5.f * Mathf::Deg2Rad;
        const Vector3 p = wheel->transform().TransformPoint({std::sin(a) * r, 0, std::cos(a) * r});
        const Vector4 c = toClip * Vector4(p, 1.f);
        // Dividing by w gives -1 to 1 across the screen, which is mapped to pixels: 0 becomes 960
        // on a width of 1920. This holds for points in front of the lens, where w is positive.
        out.push_back({(c.x / c.w + 1.f) * 0.5f * screen.x, (c.y / c.w + 1.f) * 0.5f * screen.y});
    }
    return out;
}
// Counts the edges that a ray going right from p crosses; an odd number means inside. In a square
// from 0 to 10, (5, 5) crosses one edge and (-5, 5) two. Level edges fail the first test, so the
// division never meets a zero. An empty polygon gives false.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}
// The four corners and the middle of each side. The middles matter for the outside test, where the
// round wheel can bulge into a long side without reaching a corner.
std::vector<Vector2> Corners(const UiRect& b) {
    return {{b.x, b.y},
            {b.x + b.w, b.y},
            {b.x, b.y + b.h},
            {b.x + b.w, b.y + b.h},
            {b.x + b.w * 0.5f, b.y},
            {b.x + b.w * 0.5f, b.y + b.h},
            {b.x, b.y + b.h * 0.5f},
            {b.x + b.w, b.y + b.h * 0.5f}};
}
} // namespace

// In the cabin view the speed dial, the indicator buttons and the gear lamps
// show through the upper half of the steering wheel, and the wheel keeps off
// the belt warning and the steering and pedal controls, on every shape.
TEST(HudLayout, CabinWheelFramesTheClusterOnEveryShape) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    gs.Dashboard().ActiveEngine();
    gs.Options().ChangeCameraAngles();
    PlayerScript& ps = *gs.Player->GetComponent<PlayerScript>();
    // The lens is the camera found at or beneath InteriorCamera; its own transform is what the
    // projection of the rim needs.
    GameObject* lens = ps.InteriorCamera->GetComponentInChildren<Camera>()->gameObject();
    GameObject* wheel = ps.DriverWithSteering->FindChild("HandsOnWheel");
    ASSERT_TRUE(wheel);
    const std::string dash = "Canvas/Dashboard/", controls = "Canvas/MobileControls/";
    for (int mode : {0, 1}) // the steering wheel, then the touch buttons
        for (Vector2 screen : kScreens) {
            const std::string at = " at " + std::to_string(int(screen.x)) + "x" +
                                   std::to_string(int(screen.y)) + ", controls " +
                                   std::to_string(mode);
            gs.Options().GameControls(mode);
            // Build is handed its size directly, but the lens reads the shape from Screen, so both
            // must describe the same screen.
            Screen::width = int(screen.x);
            Screen::height = int(screen.y);
            h.Step(); // the lens fits the shape, the warning takes its cabin place
            std::vector<UiNode> nodes = UiLayout::Build(h.scene(), screen);
            auto bounds = [&](const std::string& path) { return BoundsOf(h, nodes, path, at); };
            // Projected after the step, once the lens has taken on the new shape. The parts meant
            // to show through the wheel are held against the inner edge, those that must stay
            // clear against the outer one.
            const auto inner = RimOnScreen(wheel, lens, screen, true);
            const auto outer = RimOnScreen(wheel, lens, screen, false);
            for (const char* part :
                 {"Speedometer", "LeftIndicatorBtn", "RightIndicatorBtn", "Geardown", "Gearup"})
                for (Vector2 p : Corners(bounds(dash + part)))
                    EXPECT_TRUE(Inside(inner, p)) << part << " is not inside the wheel" << at;
            for (const std::string& part :
                 {dash + "WarningText",
                  controls + (mode == 0 ? "SteeringWheel" : "TouchButtons/SteerRight"),
                  controls + "Pedals/Brake", controls + "Pedals/Handbrake"}) {
                const UiRect b = bounds(part);
                for (Vector2 p : Corners(b))
                    EXPECT_FALSE(Inside(outer, p)) << part << " lies on the wheel" << at;
                // The test is made both ways, as a rim can cut across a rectangle between its
                // eight sample points; here the rim's own points are looked for inside the
                // rectangle.
                for (Vector2 p : outer)
                    EXPECT_FALSE(b.Contains(p)) << "the wheel's rim crosses " << part << at;
            }
        }
    // Screen is static, so the size is put back for later tests. The checks in the loop are
    // non-fatal, so these lines are reached even after a failure.
    Screen::width = 1920;
    Screen::height = 1080;
}

TEST(HudLayout, ControlsKeepOffTheInsetsOfANotchedPhone) {
    Harness h = CityLevel();
    GameplayScript::instance->Dashboard().ActiveEngine();
    const Vector2 screen{2400, 1080};
    Screen::width = 2400;
    Screen::height = 1080;
    // Insets of 110 at the left and right and 40 at the bottom, none at the top.
    Screen::safeInsets = {110, 110, 0, 40};
    h.RunFor(0.6f);
    // With y growing upwards the bottom inset moves the origin: the free area spans x 110 to 2290
    // and y 40 to 1080.
    const UiRect safe{110, 40, 2400 - 220, 1080 - 40};
    int checked = 0;
    for (const UiNode& n : UiLayout::Build(h.scene(), screen)) {
        if (!Under(n.object,
                   {"Canvas/Dashboard", "Canvas/MobileControls", "MinimapCanvas/Minimap"}) ||
            !Control(n))
            continue;
        UiRect b = n.ScreenBounds();
        EXPECT_TRUE(b.x >= safe.x - 0.5f && b.y >= safe.y - 0.5f &&
                    b.x + b.w <= safe.x + safe.w + 0.5f && b.y + b.h <= safe.y + safe.h + 0.5f)
            << n.object->Path() << " lies under the insets";
        ++checked;
    }
    // Guards the filter above: if the roots matched little or nothing, the loop would pass without
    // having checked the HUD.
    EXPECT_GT(checked, 20);
    Screen::safeInsets = {};
    Screen::width = 1920;
    Screen::height = 1080;
}
