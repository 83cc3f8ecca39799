#include "content/gameplay/GameplayUi.h"
#include "gameplay/GameplayScript.h"
#include "platform/ui/Animator.h"

namespace GameplayUi {
using namespace Ui;

namespace {
// A gauge: icon, track and a horizontally filled bar.
Image* Gauge(GameObject* parent, const std::string& name, const std::string& icon, Vector2 offset,
             Color fill) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, {0, 1}, offset, {360, 44});
    ImageObject(g, "Icon", {0, 0.5f}, {22, 0}, {44, 44}, fill, ImageShape::Icon)
        ->GetComponent<Image>()
        ->sprite = icon;
    ImageObject(g, "Track", {0.5f, 0.5f}, {30, 0}, {290, 22}, Color(1, 1, 1, 0.2f),
                ImageShape::Rounded);
    GameObject* bar =
        ImageObject(g, "Fill", {0.5f, 0.5f}, {30, 0}, {290, 22}, fill, ImageShape::Rounded);
    Image* img = bar->GetComponent<Image>().get();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    return img;
}

// An icon with its lit state as child 0.
GameObject* Lamp(GameObject* parent, const std::string& name, const std::string& icon,
                 Vector2 anchor, Vector2 offset, Color lit) {
    GameObject* g = ImageObject(parent, name, anchor, offset, {70, 70}, Color(1, 1, 1, 0.25f),
                                ImageShape::Icon);
    g->GetComponent<Image>()->sprite = icon;
    GameObject* on = ImageObject(g, "Lit", {0.5f, 0.5f}, {0, 0}, {70, 70}, lit, ImageShape::Icon);
    on->GetComponent<Image>()->sprite = icon;
    on->SetActive(false);
    return g;
}
} // namespace

void BuildDashboard(GameObject* canvas, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    GameObject* dash = GameObject::Create("Dashboard", canvas);
    Fill(dash);
    gs.DashboardCanvas = dash->AddComponent<CanvasGroup>();

    IconButton(dash, "PauseBtn", "pause", {0, 1}, {80, -80}, 110, [g] { g->PauseBtn(); });
    IconButton(dash, "HintBtn", "info", {0, 1}, {210, -80}, 110, [g] { g->HintBtn(); });
    gs.HealthFillbar = Gauge(dash, "Health", "heart", {320, -190}, Color::Hex(0xe5484d));
    gs.FuelFillbar = Gauge(dash, "Fuel", "fuel", {320, -245}, Color::Hex(0x3ccf4e));

    GameObject* level = ImageObject(dash, "LevelBadge", {0.5f, 1}, {0, -170}, {300, 90},
                                    Palette::Panel, ImageShape::Rounded);
    Label(level, "Caption", "LEVEL", 30, {0.3f, 0.5f}, {0, 0}, {140, 60}, Palette::Muted);
    gs.LevelNumText = Label(level, "LevelNumText", "1", 52, {0.72f, 0.5f}, {0, 0}, {100, 80});
    gs.LevelNumText->bold = true;
    gs.LevelTimerText = Label(dash, "LevelTimerText", "5:0", 40, {0.5f, 1}, {0, -245}, {240, 60});

    gs.LeftBlinker = ImageObject(dash, "LeftBlinker", {0.5f, 1}, {-230, -170}, {80, 80},
                                 Color::Hex(0x3ccf4e), ImageShape::Icon);
    gs.LeftBlinker->GetComponent<Image>()->sprite = "left";
    gs.RightBlinker = ImageObject(dash, "RightBlinker", {0.5f, 1}, {230, -170}, {80, 80},
                                  Color::Hex(0x3ccf4e), ImageShape::Icon);
    gs.RightBlinker->GetComponent<Image>()->sprite = "right";
    for (auto* b : {&gs.LeftBlinker, &gs.RightBlinker}) {
        auto* blink = (*b)->AddComponent<Animator>();
        blink->clip = Animator::Clip::Blink;
        blink->period = 0.7f;
        (*b)->SetActive(false);
    }

    gs.Gearup = Lamp(dash, "Gearup", "up", {0, 0.5f}, {60, 20}, Color::Hex(0x3ccf4e));
    gs.Geardown = Lamp(dash, "Geardown", "down", {0, 0.5f}, {60, -60}, Color::Hex(0xffb300));
    gs.Geardown->GetChild(0)->SetActive(true);

    gs.WarningText = Label(dash, "WarningText", "Safety First : Seat Belt Must Be Worn", 34,
                           {0.5f, 0}, {0, 250}, {1100, 56}, Palette::Accent);

    // Right column: the buttons a driver uses on the move.
    // The belt button shows its state in its own picture; child 0 is its hint.
    Button* belt = MakeButton(
        dash, "SeatBeltBtn", "", {1, 0.5f}, {-80, 110}, {110, 110}, [g] { g->SeatbeltBtn(); },
        Palette::Accent);
    Image* beltLook = belt->gameObject()->GetComponent<Image>().get();
    beltLook->shape = ImageShape::Icon;
    gs.SeatbeltOff = "seatbelt";
    gs.SeatbeltOn = "check";
    beltLook->sprite = gs.SeatbeltOff;
    gs.WearSeatBeltBtn = belt;
    Label(belt->gameObject(), "Hint", "BELT!", 26, {0.5f, -0.15f}, {0, 0}, {140, 40},
          Palette::Accent);
    auto* pulse = belt->gameObject()->AddComponent<Animator>();
    pulse->clip = Animator::Clip::Pulse;
    pulse->period = 0.9f;
    IconButton(dash, "CameraBtn", "camera", {1, 0.5f}, {-80, 0}, 100,
               [g] { g->ChangeCameraAngles(); });
    IconButton(dash, "HeadLightsBtn", "light", {1, 0.5f}, {-80, -110}, 100,
               [g] { g->HeadLightsBtn(); });
    gs.HeadlightStatus = dash->FindChild("HeadLightsBtn/Icon")->GetComponent<Image>();
    Button* hazard = IconButton(dash, "HazardBtn", "warning", {1, 0.5f}, {-200, 0}, 100,
                                [g] { g->ForHazardLight(); });
    gs.HazardLights = ImageObject(hazard->gameObject(), "On", {0.5f, 0.5f}, {0, 0}, {100, 100},
                                  Color::Hex(0xffa000, 0.5f), ImageShape::Circle);
    gs.HazardLights->SetActive(false);
    IconButton(dash, "EngineBtn", "engine", {1, 0.5f}, {-200, 110}, 100,
               [g] { g->OnEngineChange(); });
    gs.EngineBtn = dash->FindChild("EngineBtn")->AddComponent<Animator>();

    for (int i = 0; i < 3; ++i) {
        // Child 0 of a horn button is its lock: two horns are won by watching a video.
        Button* horn = MakeButton(
            dash, "Horn" + std::to_string(i), "", {0, 0.5f}, {180.f + 120.f * float(i), 100},
            {100, 100}, [g, i] { g->BusHornBtn(i); }, Palette::Panel);
        horn->gameObject()->GetComponent<Image>()->shape = ImageShape::Circle;
        GameObject* lock = ImageObject(horn->gameObject(), "Lock", {0.8f, 0.8f}, {0, 0}, {44, 44},
                                       Palette::Accent, ImageShape::Icon);
        lock->GetComponent<Image>()->sprite = "lock";
        lock->SetActive(i > 0);
        GameObject* icon = ImageObject(horn->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60},
                                       Palette::Text, ImageShape::Icon);
        icon->GetComponent<Image>()->sprite = "horn";
        gs.BusHornBtnIndex.push_back(horn->gameObject());
    }

    // Radio: previous, play/pause, next.
    GameObject* radio = ImageObject(dash, "Radio", {0, 1}, {230, -320}, {420, 110}, Palette::Panel,
                                    ImageShape::Rounded);
    gs.MusicLeftBtn = IconButton(radio, "MusicLeft", "left", {0.15f, 0.5f}, {0, 0}, 80, [g] {
                          g->OnMusicLeftBtn();
                      })->gameObject();
    gs.MusicPlay = IconButton(radio, "MusicPlay", "play", {0.5f, 0.5f}, {0, 0}, 80, [g] {
                       g->MusicPlayBtn();
                   })->gameObject();
    gs.MusicPause = IconButton(radio, "MusicPause", "pause", {0.5f, 0.5f}, {0, 0}, 80, [g] {
                        g->MusicPauseBtn();
                    })->gameObject();
    gs.MusicRightBtn = IconButton(radio, "MusicRight", "right", {0.85f, 0.5f}, {0, 0}, 80, [g] {
                           g->OnMusicRightBtn();
                       })->gameObject();
    gs.MusicPause->SetActive(false);
    gs.MusicLeftBtn->GetComponent<Button>()->interactable = false;

    // The chase camera's distance.
    IconButton(dash, "ZoomInBtn", "up", {1, 0.5f}, {-320, 0}, 80, [g] { g->ZoomIn(); });
    IconButton(dash, "ZoomOutBtn", "down", {1, 0.5f}, {-320, -110}, 80, [g] { g->ZoomOut(); });
    // Respawn on the last checkpoint, for a video.
    IconButton(dash, "RespawnBtn", "restart", {1, 0.5f}, {-200, -110}, 100,
               [g] { g->ShowRewardAdOnRespawnVehicle(); });
}

void BuildStartPanel(GameObject* canvas, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    GameObject* panel = Panel(canvas, "StartPanel", Color(0, 0, 0, 0.35f));
    gs.StartPanel = panel;
    Label(panel, "Title", "HOLD TO START THE ENGINE", 54, {0.5f, 0.68f}, {0, 0}, {1400, 90});
    GameObject* btn = ImageObject(panel, "StartEngineBtn", {0.5f, 0.42f}, {0, 0}, {300, 300},
                                  Palette::Negative, ImageShape::Circle);
    auto* b = btn->AddComponent<Button>();
    b->onPointerDown.AddListener([g] { g->StartHolding(); });
    b->onPointerUp.AddListener([g] { g->StopHolding(); });
    auto* attention = btn->AddComponent<Animator>();
    attention->clip = Animator::Clip::Pulse;
    attention->period = 1.2f;
    gs.StartEnginebtn = btn;
    ImageObject(btn, "Icon", {0.5f, 0.5f}, {0, 0}, {150, 150}, Palette::Text, ImageShape::Icon)
        ->GetComponent<Image>()
        ->sprite = "engine";
    for (int i = 0; i < 2; ++i) {
        GameObject* ring =
            ImageObject(panel, "Fillbar" + std::to_string(i + 1), {0.5f, 0.42f}, {0, 0},
                        {340.f + 40.f * float(i), 340.f + 40.f * float(i)},
                        i == 0 ? Palette::Accent : Palette::Positive, ImageShape::Ring);
        Image* img = ring->GetComponent<Image>().get();
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial360;
        img->SetFillAmount(0.f);
        img->raycastTarget = false;
        auto* fill = ring->AddComponent<Animator>();
        fill->clip = Animator::Clip::Fill;
        fill->period = gs.holdTime;
        fill->speed = 0.f;
        (i == 0 ? gs.Fillbar1 : gs.Fillbar2) = ring;
    }
}
} // namespace GameplayUi
