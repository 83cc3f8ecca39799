/*
 * Builds the driving screen's widgets in code and connects them to the gameplay script.
 * BuildDashboard makes a common root and fills it region by region, BuildStartPanel adds the
 * hold-to-start button, and DressDrivingControls decorates touch controls that already exist.
 * Input flows from buttons and keys through callbacks into the script's parts. In the other
 * direction, widgets that change in play are stored in fields of those parts, so the builders must
 * run before anything uses these fields.
 */
#include "content/gameplay/GameplayUi.h"
#include "content/hud/HudIcon.h"
#include "effects/LabelBacking.h"
#include "gameplay/CabinViewShift.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "gameplay/LevelOptions.h"
#include "platform/ui/Animator.h"
#include "platform/ui/TextLayout.h"
#include "platform/vehicle/MobileControls.h"

namespace GameplayUi {
using namespace Ui;

namespace {
// A gauge: icon, track and a horizontally filled bar.
Image* Gauge(GameObject* parent, const std::string& name, const std::string& icon, Vector2 offset,
             Color fill) {
    // Only the bar is returned, since its fill amount is what changes in play; the backing, icon
    // and track stay as made here.
    GameObject* g = GameObject::Create(name, parent);
    Place(g, {0, 1}, offset, {330, 40});
    ImageObject(g, "Back", {0.5f, 0.5f}, {0, 0}, {330, 44}, Color(0, 0, 0, 0.35f),
                ImageShape::Rounded)
        ->GetComponent<Image>()
        ->raycastTarget = false;
    ShapeIcon(g, "Icon", icon, {0, 0.5f}, {24, 0}, 34, fill, Color(0, 0, 0, 0.6f));
    // Track and bar share one place and size, so a full bar covers the track exactly. Both are
    // shifted 22 to the right to leave room for the icon.
    ImageObject(g, "Track", {0.5f, 0.5f}, {22, 0}, {260, 18}, Color(1, 1, 1, 0.2f),
                ImageShape::Rounded);
    GameObject* bar =
        ImageObject(g, "Fill", {0.5f, 0.5f}, {22, 0}, {260, 18}, fill, ImageShape::Rounded);
    Image* img = bar->GetComponent<Image>().get();
    // With a filled type the bar is cut off by its fill amount and its rect keeps its size, so the
    // rounded shape is not squeezed.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    return img;
}

// A dim picture with its lit state as child 0.
GameObject* Lamp(GameObject* parent, const std::string& name, const std::string& icon,
                 Vector2 anchor, Vector2 offset, float size, Color lit) {
    // The lit copy has the same picture and size as the dim one and starts hidden, so switching a
    // lamp means toggling child 0 and recolouring nothing.
    GameObject* g = ShapeIcon(parent, name, icon, anchor, offset, size, Color(1, 1, 1, 0.22f));
    ShapeIcon(g, "Lit", icon, {0.5f, 0.5f}, {0, 0}, size, lit)->SetActive(false);
    return g;
}

// Top left, under the banner row: pause, hint and camera, the gauges, the
// radio and the three horns.
void BuildTopLeft(GameObject* dash, GameplayScript& gs) {
    // The callbacks outlive this function, so each captures its own copy of this Ref and not the
    // parameter.
    Ref<GameplayScript> g(&gs);
    WithKeys(IconButton(dash, "PauseBtn", "pause", {0, 1}, {70, -165}, 96,
                        [g] { g->Navigation().PauseBtn(); }),
             {"Escape", "P", "PadStart"});
    WithKeys(IconButton(dash, "HintBtn", "info", {0, 1}, {180, -165}, 96,
                        [g] { g->Objectives().HintBtn(); }),
             {"I"});
    WithKeys(IconButton(dash, "CameraBtn", "camera", {0, 1}, {290, -165}, 96,
                        [g] { g->Options().ChangeCameraAngles(); }),
             {"C", "PadY"});
    // The returned bars are stored in the dashboard's fields, which is how the health and fuel
    // levels reach the screen.
    gs.Dashboard().HealthFillbar =
        Gauge(dash, "Health", "heart", {187, -250}, Color::Hex(0xe5484d));
    gs.Dashboard().FuelFillbar = Gauge(dash, "Fuel", "fuel", {187, -300}, Color::Hex(0x3ccf4e));

    GameObject* radio = ImageObject(dash, "Radio", {0, 1}, {187, -385}, {330, 90}, Palette::Panel,
                                    ImageShape::Rounded);
    // Options keeps the radio's buttons as objects, not as Button components, so that it can show
    // and hide them whole.
    gs.Options().MusicLeftBtn =
        WithKeys(IconButton(radio, "MusicLeft", "prev", {0.17f, 0.5f}, {0, 0}, 70,
                            [g] { g->Options().OnMusicLeftBtn(); }),
                 {"Comma"})
            ->gameObject();
    // Play and pause share one spot and the key N, so only one of them may be active at a time.
    gs.Options().MusicPlay = WithKeys(IconButton(radio, "MusicPlay", "play", {0.5f, 0.5f}, {0, 0},
                                                 70, [g] { g->Options().MusicPlayBtn(); }),
                                      {"N"})
                                 ->gameObject();
    gs.Options().MusicPause =
        WithKeys(IconButton(radio, "MusicPause", "pause", {0.5f, 0.5f}, {0, 0}, 70,
                            [g] { g->Options().MusicPauseBtn(); }),
                 {"N"})
            ->gameObject();
    gs.Options().MusicRightBtn =
        WithKeys(IconButton(radio, "MusicRight", "next", {0.83f, 0.5f}, {0, 0}, 70,
                            [g] { g->Options().OnMusicRightBtn(); }),
                 {"Period"})
            ->gameObject();
    // The radio starts with play showing and the left button visible but not pressable.
    gs.Options().MusicPause->SetActive(false);
    gs.Options().MusicLeftBtn->GetComponent<Button>()->interactable = false;

    const char* horns[] = {"horn", "horn2", "horn3"};
    // The index ties a horn together: it picks the name, the key, the icon and the argument of
    // BusHornBtn, and places the buttons at x 70, 180 and 290. They are appended to
    // BusHornBtnIndex in the same order, so that order must not change alone.
    for (int i = 0; i < 3; ++i) {
        // Child 0 of a horn button is its lock: two horns are won by watching a video.
        Button* horn = MakeButton(
            dash, "Horn" + std::to_string(i), "", {0, 1}, {70.f + 110.f * float(i), -490}, {90, 90},
            [g, i] { g->Dashboard().BusHornBtn(i); }, Palette::Panel);
        horn->gameObject()->GetComponent<Image>()->shape = ImageShape::Circle;
        WithKeys(horn, i == 0 ? std::vector<std::string>{"H", "PadX"}
                              : std::vector<std::string>{i == 1 ? "J" : "K"});
        // The lock has to be created before the icon to keep its place as child 0.
        GameObject* lock = ShapeIcon(horn->gameObject(), "Lock", "lock", {0.82f, 0.82f}, {0, 0}, 36,
                                     Palette::Accent);
        // The first horn is free from the start; the other two show their lock.
        lock->SetActive(i > 0);
        ShapeIcon(horn->gameObject(), "Icon", horns[i], {0.45f, 0.5f}, {0, 0}, 52, Palette::Text);
        gs.Dashboard().BusHornBtnIndex.push_back(horn->gameObject());
    }
}

// Top centre: the level and its timer.
void BuildLevelBadge(GameObject* dash, GameplayScript& gs) {
    // The caption and divider are fixed, while the number and the timer are stored in Lifecycle()
    // so that their texts can be replaced in play.
    GameObject* level = ImageObject(dash, "LevelBadge", {0.5f, 1}, {0, -62}, {380, 84},
                                    Palette::Panel, ImageShape::Rounded);
    Label(level, "Caption", "LEVEL", 28, {0.18f, 0.5f}, {0, 0}, {100, 60}, Palette::Muted);
    // The horizontal anchors are fractions of the badge's width of 380: the caption sits at about
    // 68, the number at 152, the divider at 198 and the timer at 289.
    gs.Lifecycle().LevelNumText =
        Label(level, "LevelNumText", "1", 48, {0.4f, 0.5f}, {0, 0}, {60, 76});
    gs.Lifecycle().LevelNumText->bold = true;
    ImageObject(level, "Divider", {0.52f, 0.5f}, {0, 0}, {3, 52}, Color(1, 1, 1, 0.2f));
    gs.Lifecycle().LevelTimerText =
        Label(level, "LevelTimerText", "5:00", 44, {0.76f, 0.5f}, {0, 0}, {170, 76});
    gs.Lifecycle().LevelTimerText->bold = true;
}

// Bottom centre: the speed and gear, the indicator lamps and their buttons,
// the gear lamps and the warning line above them.
void BuildCluster(GameObject* dash, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    GameObject* cluster = ImageObject(dash, "Speedometer", {0.5f, 0}, {0, 130}, {230, 230},
                                      Color::Hex(0x0f1b2d, 0.85f), ImageShape::Circle);
    // The dial is only looked at, so it lets presses through to whatever lies beneath it.
    cluster->GetComponent<Image>()->raycastTarget = false;
    // Makes a ring that can be filled round the dial. The scale and the speed arc both come from
    // here, so they share size, place and starting point and line up exactly.
    auto arc = [&](const char* name, Color c) {
        GameObject* a =
            ImageObject(cluster, name, {0.5f, 0.5f}, {0, 0}, {206, 206}, c, ImageShape::Ring);
        Image* img = a->GetComponent<Image>().get();
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial360;
        img->fillOrigin = 2;
        img->raycastTarget = false;
        return img;
    };
    // The scale is a full, faint ring that shows the whole range; the speed arc is made after it
    // and starts empty on top.
    arc("Scale", Color(1, 1, 1, 0.15f))->SetFillAmount(1.f);
    // DriveCluster is given the arc, the speed text and the gear text below, the three parts of
    // the dial that change.
    auto* dc = cluster->AddComponent<DriveCluster>();
    dc->speedArc = arc("SpeedArc", Palette::Accent);
    dc->speedArc->SetFillAmount(0.f);
    dc->speedText = Label(cluster, "SpeedText", "0", 64, {0.5f, 0.56f}, {0, 0}, {180, 70});
    dc->speedText->bold = true;
    Label(cluster, "Unit", "km/h", 24, {0.5f, 0.34f}, {0, 0}, {120, 30}, Palette::Muted);
    GameObject* gear = ImageObject(cluster, "Gear", {0.5f, 0.1f}, {0, 0}, {64, 44}, Palette::Accent,
                                   ImageShape::Rounded);
    dc->gearText =
        Label(gear, "GearText", "P", 30, {0.5f, 0.5f}, {0, 0}, {64, 44}, Palette::Backdrop);
    dc->gearText->bold = true;

    // The indicator buttons flank the dial, each with its blinker lamp over
    // its arrow; the gear lamps sit above them. The whole group fits in the
    // upper half of the cabin's steering wheel (CabinBuilder).
    const Color green = Color::Hex(0x3ccf4e);
    // The two sides mirror each other at 180 left and right of the centre. The gear lamps use the
    // same x and sit 95 higher, so moving a button means moving its lamp too.
    Button* left = WithKeys(IconButton(dash, "LeftIndicatorBtn", "left", {0.5f, 0}, {-180, 110}, 96,
                                       [g] { g->Dashboard().OnLeftIndicator(); }),
                            {"Z", "PadLB"});
    Button* right = WithKeys(IconButton(dash, "RightIndicatorBtn", "right", {0.5f, 0}, {180, 110},
                                        96, [g] { g->Dashboard().OnRightIndicator(); }),
                             {"X", "PadRB"});
    // The blinker is a child of its button and repeats the button's arrow in green, so it follows
    // the button when that moves.
    gs.Dashboard().LeftBlinker =
        ShapeIcon(left->gameObject(), "LeftBlinker", "left", {0.5f, 0.5f}, {0, 0}, 62, green);
    gs.Dashboard().RightBlinker =
        ShapeIcon(right->gameObject(), "RightBlinker", "right", {0.5f, 0.5f}, {0, 0}, 62, green);
    // Both fields must be set before this loop, which reads the blinkers through them. Clip and
    // period are the same for both sides. They start hidden, so making one active is what shows it
    // flashing.
    for (auto* b : {&gs.Dashboard().LeftBlinker, &gs.Dashboard().RightBlinker}) {
        auto* blink = (*b)->AddComponent<Animator>();
        blink->clip = Animator::Clip::Blink;
        blink->period = 0.7f;
        (*b)->SetActive(false);
    }
    gs.Lifecycle().Geardown =
        Lamp(dash, "Geardown", "down", {0.5f, 0}, {-180, 205}, 44, Palette::Accent);
    gs.Lifecycle().Gearup = Lamp(dash, "Gearup", "up", {0.5f, 0}, {180, 205}, 44, green);
    // The dashboard starts with the down lamp lit and the up lamp dim; child 0 is the lit picture
    // made by Lamp.
    gs.Lifecycle().Geardown->GetChild(0)->SetActive(true);

    // The belt warning on a plate, readable over snow and sky; in the cabin
    // view it moves above the steering wheel.
    GameObject* plate = ImageObject(dash, "WarningPlate", {0.5f, 0}, {0, 310}, {600, 56},
                                    Color::Hex(0x0f1b2d, 0.72f), ImageShape::Rounded);
    plate->GetComponent<Image>()->raycastTarget = false;
    // The text is a sibling of its plate, not a child, and is made after it so that it lies on
    // top.
    gs.Dashboard().WarningText = Label(dash, "WarningText", GameplayDashboard::BeltMustBeWorn, 34,
                                       {0.5f, 0}, {0, 310}, {900, 50}, Palette::Accent);
    // This reference is the only link between the plate and the text, which have separate places
    // and sizes.
    plate->AddComponent<LabelBacking>()->label = gs.Dashboard().WarningText;
    // Each warning laid out once now (shaped, its glyphs in the atlas), so
    // switching between them in play does no first-time work.
    for (const char* t : {GameplayDashboard::BeltMustBeWorn, GameplayDashboard::BeltRewarded,
                          GameplayDashboard::BeltOnAgain})
        TextLayout::Measure(t, float(gs.Dashboard().WarningText->fontSize),
                            gs.Dashboard().WarningText->bold);
    // Up is positive here, so in the cabin view the text goes from 310 to 470 above the bottom
    // edge.
    gs.Dashboard().WarningText->gameObject()->AddComponent<CabinViewShift>()->offset = {0, 160};
}

// Right, over the pedals: two rows of the buttons a driver uses on the move.
void BuildRightRows(GameObject* dash, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    // The buttons stand on a grid of 110: columns at 70, 180 and 290 from the right edge, rows at
    // 480 and 590 from the bottom.
    WithKeys(IconButton(dash, "HeadLightsBtn", "light", {1, 0}, {-70, 480}, 96,
                        [g] { g->Dashboard().HeadLightsBtn(); }),
             {"L", "PadRS"});
    // The path must match the name given to the button above and its "Icon" child, so a rename has
    // to change both lookups here.
    gs.Dashboard().HeadlightStatus = dash->FindChild("HeadLightsBtn/Icon")->AddComponent<Image>();
    gs.Dashboard().HeadlightStatus->SetEnabled(false); // the icon takes its colour from it
    dash->FindChild("HeadLightsBtn/Icon")->GetComponent<HudIcon>()->colorFrom =
        gs.Dashboard().HeadlightStatus;
    Button* hazard = IconButton(dash, "HazardBtn", "hazard", {1, 0}, {-180, 480}, 96,
                                [g] { g->Dashboard().ForHazardLight(); });
    WithKeys(hazard, {"V", "PadUp"});
    // A half-transparent disc as large as the button marks the hazard lights as on. It starts
    // hidden, and it ignores presses so that they still reach the button under it.
    gs.Dashboard().HazardLights =
        ImageObject(hazard->gameObject(), "On", {0.5f, 0.5f}, {0, 0}, {96, 96},
                    Color::Hex(0xffa000, 0.5f), ImageShape::Circle);
    gs.Dashboard().HazardLights->GetComponent<Image>()->raycastTarget = false;
    gs.Dashboard().HazardLights->SetActive(false);
    WithKeys(IconButton(dash, "EngineBtn", "engine", {1, 0}, {-290, 480}, 96,
                        [g] { g->Dashboard().OnEngineChange(); }),
             {"O"});
    // The field EngineBtn holds the animator added to the button, not the button itself.
    gs.Dashboard().EngineBtn = dash->FindChild("EngineBtn")->AddComponent<Animator>();

    // The belt button shows its state in its own sprite, drawn by its icon;
    // child 0 is its hint.
    Button* belt = MakeButton(
        dash, "SeatBeltBtn", "", {1, 0}, {-70, 590}, {100, 100},
        [g] { g->Dashboard().SeatbeltBtn(); }, Color::Clear());
    WithKeys(belt, {"B", "PadB"});
    Image* beltLook = belt->gameObject()->GetComponent<Image>().get();
    // The two states are names of pictures. Whichever name the button's own image holds is the one
    // its icon draws, through spriteFrom below, so changing the belt's look means setting that one
    // sprite.
    gs.Dashboard().SeatbeltOff = "seatbelt";
    gs.Dashboard().SeatbeltOn = "check";
    beltLook->sprite = gs.Dashboard().SeatbeltOff;
    gs.Dashboard().WearSeatBeltBtn = belt;
    // The hint must stay the first child created, ahead of the disc and the icon, to remain child
    // 0.
    Label(belt->gameObject(), "Hint", "BELT!", 26, {0.5f, 1.14f}, {0, 0}, {120, 30},
          Palette::Accent)
        ->bold = true;
    // The button's own image is fully clear and serves as state and press area, so this disc
    // supplies the visible round plate. It comes before the icon to lie behind it.
    ImageObject(belt->gameObject(), "Disc", {0.5f, 0.5f}, {0, 0}, {100, 100}, Palette::Accent,
                ImageShape::Circle)
        ->GetComponent<Image>()
        ->raycastTarget = false;
    GameObject* beltIcon = ShapeIcon(belt->gameObject(), "Icon", "seatbelt", {0.5f, 0.5f}, {0, 0},
                                     58, Palette::Backdrop, Palette::Accent);
    beltIcon->GetComponent<HudIcon>()->spriteFrom = Ref<Image>(beltLook);
    // The animator is on the button, so the hint, disc and icon pulse together as its children.
    auto* pulse = belt->gameObject()->AddComponent<Animator>();
    pulse->clip = Animator::Clip::Pulse;
    pulse->period = 0.9f;
    // Respawn on the last checkpoint, for a video.
    WithKeys(IconButton(dash, "RespawnBtn", "respawn", {1, 0}, {-180, 590}, 96,
                        [g] { g->Dashboard().ShowRewardAdOnRespawnVehicle(); }),
             {"R", "PadLS"});
}
} // namespace

// The root covers the canvas and is fitted to the safe area, so the offsets in the region builders
// count from the safe edges. The canvas group goes to Options, which can then treat the whole
// dashboard as one.
void BuildDashboard(GameObject* canvas, GameplayScript& gs) {
    GameObject* dash = GameObject::Create("Dashboard", canvas);
    Fill(dash);
    dash->AddComponent<SafeAreaFitter>();
    gs.Options().DashboardCanvas = dash->AddComponent<CanvasGroup>();
    BuildTopLeft(dash, gs);
    BuildLevelBadge(dash, gs);
    BuildCluster(dash, gs);
    BuildRightRows(dash, gs);
}

// Pressing starts a hold and releasing stops it, so the button listens for pointer down and up and
// has no click action. The dashboard gets the panel, the button and both rings to run the hold
// with.
void BuildStartPanel(GameObject* canvas, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    GameObject* panel = Panel(canvas, "StartPanel", Color(0, 0, 0, 0.35f));
    gs.Dashboard().StartPanel = panel;
    // The button and its rings sit above the belt warning (310 up from the
    // bottom), the prompt above the rings.
    Label(panel, "Title", "HOLD TO START THE ENGINE", 54, {0.5f, 0.75f}, {0, 0}, {1400, 90});
    GameObject* btn = ImageObject(panel, "StartEngineBtn", {0.5f, 0.5f}, {0, 0}, {300, 300},
                                  Palette::Negative, ImageShape::Circle);
    auto* b = btn->AddComponent<Button>();
    WithKeys(b, {"E", "PadA"}); // held as the button is
    b->onPointerDown.AddListener([g] { g->Dashboard().StartHolding(); });
    b->onPointerUp.AddListener([g] { g->Dashboard().StopHolding(); });
    auto* attention = btn->AddComponent<Animator>();
    attention->clip = Animator::Clip::Pulse;
    attention->period = 1.2f;
    gs.Dashboard().StartEnginebtn = btn;
    ShapeIcon(btn, "Icon", "engine", {0.5f, 0.5f}, {0, 0}, 150, Palette::Text, Palette::Negative);
    // The rings are 340 and 380 wide around a button of 300, so each stands 20 further out than
    // the shape inside it.
    for (int i = 0; i < 2; ++i) {
        GameObject* ring =
            ImageObject(panel, "Fillbar" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0},
                        {340.f + 40.f * float(i), 340.f + 40.f * float(i)},
                        i == 0 ? Palette::Accent : Palette::Positive, ImageShape::Ring);
        Image* img = ring->GetComponent<Image>().get();
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial360;
        // Both rings start empty and let presses through, so a finger near the button's edge is
        // not caught by them.
        img->SetFillAmount(0.f);
        img->raycastTarget = false;
        auto* fill = ring->AddComponent<Animator>();
        fill->clip = Animator::Clip::Fill;
        // The hold time is copied here once, so a later change to holdTime does not reach rings
        // already built.
        fill->period = gs.Dashboard().holdTime;
        // At speed 0 the fill stands still until something raises the speed.
        fill->speed = 0.f;
        (i == 0 ? gs.Dashboard().Fillbar1 : gs.Dashboard().Fillbar2) = ring;
    }
}
} // namespace GameplayUi

namespace GameplayUi {
// Adds to an object that already exists and does nothing if it has no MobileControls. The buttons
// and the wheel are each optional. It should run once per object, since a second call would add
// the components and marks again.
void DressDrivingControls(GameObject* controls) {
    auto* mc = controls->GetComponent<MobileControls>().get();
    if (!mc) return;
    controls->AddComponent<SafeAreaFitter>(); // the pedals and the wheel clear of a notch
    auto* lights = controls->AddComponent<PedalLights>();
    // A missing button gives an empty Ref, so PedalLights can be left with pedals that are not
    // set.
    auto image = [](const Ref<Button>& b) {
        return b ? b->gameObject()->GetComponent<Image>() : Ref<Image>();
    };
    lights->gas = image(mc->gasButton);
    lights->brake = image(mc->brakeButton);
    lights->handbrake = image(mc->handbrakeButton);
    // What each pedal is, in its own picture.
    auto mark = [](const Ref<Button>& b, const char* icon, float size) {
        // A control that does not exist simply gets no mark.
        if (b)
            ShapeIcon(b->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, size,
                      Color(1, 1, 1, 0.9f));
    };
    // The steering controls: dark plates with light marks, readable over
    // snow and asphalt alike. The wheel's spokes and top mark turn with it.
    const Color plate = Color::Hex(0x2a3b57, 0.7f), light = Color(1, 1, 1, 0.9f);
    // The marks lie over the parts the player touches, so they must not take presses meant for the
    // button or wheel beneath.
    auto flat = [](GameObject* g) {
        g->GetComponent<Image>()->raycastTarget = false;
        return g;
    };
    for (const Ref<Button>& b : {mc->steerLeftButton, mc->steerRightButton})
        if (b) {
            b->gameObject()->GetComponent<Image>()->color = plate;
            flat(ImageObject(b->gameObject(), "Mark", {0.5f, 0.5f}, {0, -14}, {110, 110}, light,
                             ImageShape::Triangle));
        }
    // The marks are children of the wheel, placed from its centre. The lower spoke is 180 long and
    // centred 90 down, so it runs from the centre to 180 below it.
    if (GameObject* wheel = mc->steeringWheel.get()) {
        wheel->GetComponent<Image>()->color = plate;
        flat(ImageObject(wheel, "Spokes", {0.5f, 0.5f}, {0, 0}, {350, 26}, light,
                         ImageShape::Rounded));
        flat(ImageObject(wheel, "LowerSpoke", {0.5f, 0.5f}, {0, -90}, {26, 180}, light,
                         ImageShape::Rounded));
        // The hub is made after the spokes so that it lies over the point where they meet.
        flat(
            ImageObject(wheel, "Hub", {0.5f, 0.5f}, {0, 0}, {110, 110}, plate, ImageShape::Circle));
        flat(ImageObject(wheel, "TopMark", {0.5f, 0.5f}, {0, 194}, {30, 44}, Palette::Accent,
                         ImageShape::Rounded));
    }
    mark(mc->gasButton, "up", 70);
    mark(mc->brakeButton, "down", 70);
    // The handbrake carries a letter where the other two pedals have arrows, and the letter lets
    // presses through to the button.
    if (mc->handbrakeButton) {
        Text* p = Label(mc->handbrakeButton->gameObject(), "Caption", "P", 56, {0.5f, 0.5f}, {0, 0},
                        {100, 100}, Color(1, 1, 1, 0.95f));
        p->bold = true;
        p->raycastTarget = false;
    }
}
} // namespace GameplayUi
