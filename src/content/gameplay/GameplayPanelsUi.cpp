/*
 * Builds the panels that lie over the driving view: mission hints, bus gauges, the pause menu, the
 * failure and success screens, loading screens and notices. Each function creates its objects
 * under the given canvas, mostly hidden, and stores them in the parts of the GameplayScript
 * (options, navigation, results, weather and so on) that later show, hide or fill them; the bus
 * overlays go to the PlayerScript of each bus instead. Control comes back through the button and
 * slider handlers, which hold a Ref to the controller and call those same parts. Several lists and
 * child positions are used as indexes, so the order of creation matters.
 */
#include "app/TypeWriterEffect.h"
#include "content/audio/SoundBank.h"
#include "content/gameplay/GameplayUi.h"
#include "content/menu/AvatarFace.h"
#include "content/scenes/MenuServices.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelResults.h"
#include "gameplay/LevelWeather.h"
#include "player/PlayerScript.h"
#include "rewards/DisplayName.h"

namespace GameplayUi {
using namespace Ui;

namespace {
// Indexes run from 0 to 5 and form both the object name and the sprite name, so one more picture
// needs an "avatar6" sprite to go with it.
constexpr int kAvatarPictures = 6; // as the profile panel offers them
} // namespace

void BuildMissionOverlays(GameObject* canvas, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    GameObject* hint = ImageObject(canvas, "HintBar", {0.5f, 1}, {0, -175}, {900, 100},
                                   Palette::Panel, ImageShape::Rounded);
    gs.Objectives().HintStatementText =
        Label(hint, "HintStatementText", "", 34, {0.5f, 0.5f}, {0, 0}, {860, 90});
    gs.Objectives().HintStatementText->wrap = true;
    gs.Objectives().HintStatementText->gameObject()->AddComponent<TypeWriterEffect>()->delay =
        0.03f;
    // Hiding the bar hides the text inside it as well, so showing a hint takes both the bar and
    // its text; that is why both are stored.
    hint->SetActive(false);
    gs.Objectives().HintBar = hint;

    GameObject* slice = ImageObject(canvas, "CompleteSlicePanel", {0.5f, 0.6f}, {0, 0}, {1920, 200},
                                    Color::Hex(0x2e9d4f, 0.92f));
    Text* done = Label(slice, "Title", "PASSENGERS DROPPED - LEVEL COMPLETE", 64, {0.5f, 0.5f},
                       {0, 0}, {1800, 160});
    done->bold = true;
    slice->SetActive(false);
    gs.CompleteSlicePanel = slice;

    GameObject* fade = Panel(canvas, "Fadeimage", Color(0, 0, 0, 0.85f));
    fade->SetActive(false);
    gs.Fadeimage = fade;

    // Unlike the overlays above, this one stays active and is invisible only through its alpha of
    // 0. Since it lies over the canvas all the time, it must not be a raycast target, or it would
    // take the presses meant for the controls beneath it.
    gs.InLevelWeather().ThunderPanel = Panel(canvas, "ThunderPanel", Color(1, 1, 1, 0.0f));
    gs.InLevelWeather().ThunderPanel->GetComponent<Image>()->raycastTarget = false;

    gs.Navigation().LoadingAdPanelGameplay = WaitingPanel(canvas, "LoadingAdPanelGameplay");
}

// What the player bus shows on the screen: the refuelling gauge and the
// commercial break.
void BuildBusOverlays(GameObject* canvas, const std::vector<Ref<GameObject>>& buses) {
    GameObject* refill = ImageObject(canvas, "RefillGauge", {0.5f, 0.45f}, {0, 0}, {320, 320},
                                     Palette::Positive, ImageShape::Ring);
    Image* ring = refill->GetComponent<Image>().get();
    // The ring is drawn as a radial fill, so the fill amount decides how much of the circle shows;
    // 0 starts it empty and 0.5 would show half.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->SetFillAmount(0.f);
    Label(refill, "Caption", "REFUELLING", 40, {0.5f, 0.5f}, {0, 0}, {300, 60});
    // The ring image sits on this very object, so switching it off hides the gauge and its caption
    // together, whatever the fill amount.
    refill->SetActive(false);
    Ref<Image> refillGauge(ring);

    GameObject* br = ImageObject(canvas, "CommercialBreakPanel", {0.5f, 1}, {0, -330}, {760, 130},
                                 Palette::Panel, ImageShape::Rounded);
    Label(br, "Title", "COMMERCIAL BREAK IN", 34, {0.4f, 0.65f}, {0, 0}, {520, 50});
    Ref<Text> countdown =
        Label(br, "Countdown", "", 64, {0.85f, 0.5f}, {0, 0}, {140, 110}, Palette::Accent);
    GameObject* bar = ImageObject(br, "Fillbar", {0.4f, 0.25f}, {0, 0}, {520, 18}, Palette::Accent,
                                  ImageShape::Rounded);
    Ref<Image> fillbar = bar->GetComponent<Image>();
    fillbar->type = Image::Type::Filled;
    br->SetActive(false);
    // All buses share the one gauge and the one break panel, so only one bus at a time can
    // sensibly drive them. Buses without a PlayerScript are passed over; each entry of the list
    // must refer to a live object. A bus added to the list after this call gets none of these
    // fields.
    for (auto& bus : buses)
        if (auto ps = bus->GetComponent<PlayerScript>()) {
            ps->RefillImage = refillGauge;
            ps->countdownText = countdown;
            ps->Fillbar = fillbar;
            ps->CommercialBreakPanel = br;
        }
}

void BuildPausePanel(GameObject* canvas, GameplayScript& gs) {
    // The handlers run long after this function has returned, so they capture this Ref by value.
    // The layout lambdas below capture by reference instead, which holds because they are called
    // only while the function runs.
    Ref<GameplayScript> g(&gs);
    GameObject* pause = Panel(canvas, "PausePanel", Palette::Dim);
    gs.Navigation().PausePanel = pause;
    // Most children are placed by offsets from the centre of this 1300 by 900 box, so x stays
    // within -650 to 650 and y within -450 to 450, with larger y higher up.
    GameObject* box = FramedBox(pause, "Box", {0.5f, 0.5f}, {0, 0}, {1300, 900});
    Label(box, "Title", "PAUSED", 72, {0.5f, 0.5f}, {0, 375}, {800, 100})->bold = true;

    // A grid: captions in a column at the left, the choices to their right.
    auto caption = [&](const std::string& name, const std::string& text, float y) {
        Label(box, name, text, 32, {0.5f, 0.5f}, {-500, y}, {240, 40}, Palette::Muted,
              TextAnchor::MiddleLeft)
            ->bold = true;
    };
    // A choice: a rounded button whose children the caller adds in order.
    auto option = [&](const std::string& name, Vector2 at, Vector2 size, std::function<void()> fn) {
        GameObject* b =
            ImageObject(box, name, {0.5f, 0.5f}, at, size, Palette::Backdrop, ImageShape::Rounded);
        b->AddComponent<Button>()->onClick.AddListener(std::move(fn));
        return b;
    };
    // The bar sits just above the lower edge of its button and starts hidden. It is no raycast
    // target, so a press on it still reaches the button.
    auto marker = [](GameObject* b, float width) {
        GameObject* mark = ImageObject(b, "Selected", {0.5f, 0}, {0, 6}, {width, 8},
                                       Palette::Accent, ImageShape::Rounded);
        mark->GetComponent<Image>()->raycastTarget = false;
        mark->SetActive(false);
        return mark;
    };
    // The width is taken from the button, less 16 units of margin: a 210 wide option gets a 194
    // wide label. The label sits a little above the middle to leave room for the marker.
    auto text = [](GameObject* b, const std::string& t, int size) {
        Label(b, "Text", t, size, {0.5f, 0.55f}, {0, 0},
              {b->GetComponent<RectTransform>()->sizeDelta.x - 16, 60})
            ->bold = true;
    };

    // Controls: child 1 of each option is its selected marker.
    caption("ControlsLabel", "CONTROLS", 270);
    gs.Options().SteeringControl =
        option("SteeringControl", {-230, 270}, {210, 80}, [g] { g->Options().GameControls(0); });
    // The label goes in first and becomes child 0, which leaves child 1 for the marker. Swapping
    // the two calls would make a lookup by that index hit the label.
    text(gs.Options().SteeringControl.get(), "WHEEL", 30);
    marker(gs.Options().SteeringControl.get(), 170);
    gs.Options().TouchControl =
        option("TouchControl", {0, 270}, {210, 80}, [g] { g->Options().GameControls(1); });
    text(gs.Options().TouchControl.get(), "BUTTONS", 30);
    marker(gs.Options().TouchControl.get(), 170);
    // The switch steps to the other scheme after a video.
    GameObject* change = option("ChangeControlBtn", {300, 270}, {300, 80},
                                [g] { g->Options().ShowRewardAdOnChangeControlClick(); });
    change->GetComponent<Image>()->color = Palette::Positive;
    // A smaller pad near the edge, so the caption clears it.
    ShapeIcon(change, "Icon", "gamepad", {0, 0.5f}, {34, 0}, 44, Palette::Text, Palette::Positive);
    Label(change, "Text", "SWITCH (VIDEO)", 26, {0.6f, 0.5f}, {0, 0}, {220, 60})->bold = true;

    // Quality: child 0 of each option is its marker, so it is created first.
    caption("QualityLabel", "QUALITY", 165);
    auto quality = [&](const std::string& name, const std::string& label, float x, int q) {
        // `q` is captured by value because it is a parameter of this lambda and is gone by the
        // time the button is pressed.
        GameObject* b = option(name, {x, 165}, {210, 80}, [g, q] { g->Options().GameQuality(q); });
        // Marker before label, the reverse of the control options above; the two groups cannot
        // share one building order while their markers are found at different child positions.
        marker(b, 170);
        text(b, label, 30);
        return b;
    };
    gs.Options().LowBG = quality("LowBG", "LOW", -230, 0);
    gs.Options().MediumBG = quality("MediumBG", "MEDIUM", 0, 1);
    gs.Options().HighBG = quality("HighBG", "HIGH", 230, 2);

    auto slider = [&](const std::string& name, const std::string& label, float y) {
        caption(name + "Label", label, y);
        return MakeSlider(box, name, {0.5f, 0.5f}, {0, y}, {670, 26});
    };
    gs.Options().SoundSlider = slider("SoundSlider", "SOUND", 65);
    // Sets the starting position without raising a change, so building the menu does not itself
    // trigger a sound update. The handler drops the value it is given, as UpdateSound takes no
    // argument.
    gs.Options().SoundSlider->SetValueWithoutNotify(1.f);
    gs.Options().SoundSlider->onValueChanged.AddListener(
        [g](float) { g->Options().UpdateSound(); });
    gs.Options().MusicSlider = slider("MusicSlider", "MUSIC", -10);
    gs.Options().MusicSlider->SetValueWithoutNotify(1.f);
    gs.Options().MusicSlider->onValueChanged.AddListener(
        [g](float) { g->Options().UpdateMusic(); });
    gs.Options().FarViewSlider = slider("FarViewSlider", "VIEW", -85);
    // The limits go in before the value: 1000 fits between 200 and 1500, whereas a slider that
    // clamps to a narrower range would cut it down.
    gs.Options().FarViewSlider->minValue = 200.f;
    gs.Options().FarViewSlider->maxValue = 1500.f;
    gs.Options().FarViewSlider->wholeNumbers = true;
    gs.Options().FarViewSlider->SetValueWithoutNotify(1000.f);
    gs.Options().FarViewSlider->onValueChanged.AddListener(
        [g](float) { g->Options().UpdateCameraFar(); });
    // The text repeats the slider's starting value by hand, because setting that value raises no
    // change that could fill it in. Change the two together.
    gs.Options().CameraFarText = Label(box, "CameraFarText", "1000", 30, {0.5f, 0.5f}, {470, -85},
                                       {140, 50}, Palette::Text, TextAnchor::MiddleRight);

    // Weather: each change is paid for with a video; the weather that is on
    // cannot be pressed and carries the marker.
    caption("WeatherLabel", "WEATHER", -200);
    // Both arrays are read with the same index, which is also the number handed to SelectWeather:
    // 2 is the snow icon, the caption SNOW and weather 2. Reordering one array alone would
    // mislabel the buttons, and a sixth weather needs an entry in both and a higher loop bound.
    const char* icons[] = {"sun", "rain", "snow", "storm", "moon"};
    const char* names[] = {"SUNNY", "RAINY", "SNOW", "STORM", "NIGHT"};
    for (int i = 0; i < 5; ++i) {
        // Steps of 158 with a width of 146 leave a gap of 12: the five buttons stand at x = -262,
        // -104, 54, 212 and 370.
        GameObject* wo = option("Weather" + std::to_string(i), {-262.f + 158.f * float(i), -200},
                                {146, 110}, [g, i] {
                                    // The choice is passed on first because WeatherBtnClick takes
                                    // no index and so cannot tell which button was pressed.
                                    g->InLevelWeather().SelectWeather(i);
                                    g->InLevelWeather().WeatherBtnClick();
                                });
        Button* w = wo->GetComponent<Button>().get();
        ShapeIcon(wo, "Icon", icons[i], {0.5f, 0.62f}, {0, 0}, 54, Palette::Accent,
                  Palette::Backdrop);
        Label(wo, "Text", names[i], 22, {0.5f, 0.2f}, {0, 0}, {140, 30})->bold = true;
        GameObject* mark = marker(wo, 110);
        auto* lock = wo->AddComponent<MarkWhenLocked>();
        lock->button = Ref<Button>(w);
        lock->mark = Ref<GameObject>(mark);
        // Pushed in loop order, so the position in WeatherBtns equals the weather number.
        gs.InLevelWeather().WeatherBtns.push_back(w);
    }
    Label(box, "WeatherNote", "VIDEO", 22, {0.5f, 0.5f}, {-500, -238}, {240, 28}, Palette::Accent,
          TextAnchor::MiddleLeft);

    // The four buttons of this row are 240 wide and 280 apart, at x = -420, -140, 140 and 420,
    // which leaves 40 between neighbours.
    MakeButton(
        box, "Save", "SAVE", {0.5f, 0.5f}, {-420, -360}, {240, 90},
        [g] { g->Options().SettingSave(); }, Palette::Positive);
    WithKeys(MakeButton(box, "Resume", "RESUME", {0.5f, 0.5f}, {-140, -360}, {240, 90},
                        [g] { g->Navigation().ResumeBtn(); }),
             {"Escape", "P", "PadStart"});
    MakeButton(
        box, "Restart", "RESTART", {0.5f, 0.5f}, {140, -360}, {240, 90},
        [g] { g->Navigation().RestartBtn(); }, Palette::Muted);
    MakeButton(
        box, "Home", "HOME", {0.5f, 0.5f}, {420, -360}, {240, 90},
        [g] { g->Navigation().HomeBtn(); }, Palette::Negative);
    // Switched off only once everything is in place; the menu's parts stay reachable through the
    // stored references while it is hidden.
    pause->SetActive(false);
}

// The result screens come before the loading panels and notices on the same canvas, so with
// children drawn back to front the later ones cover the results.
void BuildResultScreens(GameObject* canvas, GameplayScript& gs) {
    Ref<GameplayScript> g(&gs);
    // Failure.
    GameObject* over = Panel(canvas, "GameOverPanel", Palette::Dim);
    GameObject* obox = FramedBox(over, "Box", {0.5f, 0.5f}, {0, 0}, {1100, 620});
    Label(obox, "Title", "TIME IS UP", 80, {0.5f, 0.8f}, {0, 0}, {900, 110}, Palette::Negative)
        ->bold = true;
    Label(obox, "Message", "The passengers are still waiting.", 40, {0.5f, 0.62f}, {0, 0},
          {900, 70});
    Button* skip = MakeButton(
        obox, "SkipLevel", "SKIP LEVEL (VIDEO)", {0.5f, 0.4f}, {0, 0}, {520, 100},
        [g] { g->Results().OnFailReward(); }, Palette::Positive);
    gs.Results().FailRewardAllBtns.push_back(skip);
    MakeButton(obox, "Restart", "RESTART", {0.5f, 0.15f}, {-170, 0}, {300, 100},
               [g] { g->Navigation().RestartBtn(); });
    MakeButton(
        obox, "Home", "HOME", {0.5f, 0.15f}, {170, 0}, {300, 100},
        [g] { g->Navigation().HomeBtn(); }, Palette::Negative);
    over->SetActive(false);
    gs.Lifecycle().GameOverPanel = over;

    // Success: the rating prompt, then the result panel.
    GameObject* result = GameObject::Create("GameCompleteCanvas", canvas);
    Fill(result);
    gs.Results().GameCompleteCanvas = result;
    Panel(result, "Backdrop", Palette::Dim);
    GameObject* rate = FramedBox(result, "rateUsPanel", {0.5f, 0.5f}, {0, 0}, {1100, 600});
    Label(rate, "Title", "ENJOYING THE RIDE?", 64, {0.5f, 0.82f}, {0, 0}, {1000, 100})->bold = true;
    for (int i = 0; i < 5; ++i) {
        // The button itself is clear and only gives the press area; the two star images inside it
        // are what the player sees. Stars run from x = -300 to 300 in steps of 150, and `i` is
        // zero-based, so the fifth star reports 4.
        Button* star = MakeButton(
            rate, "Star" + std::to_string(i), "", {0.5f, 0.52f}, {-300.f + 150.f * float(i), 0},
            {130, 130}, [g, i] { g->Results().CheckRateUsExit(i); }, Color::Clear());
        GameObject* lit = ImageObject(star->gameObject(), "Lit", {0.5f, 0.5f}, {0, 0}, {120, 120},
                                      Palette::Accent, ImageShape::Star);
        // Only the filled star is hidden. The faint outline stays on, so an unlit star can still
        // be seen and pressed.
        lit->SetActive(false);
        ImageObject(star->gameObject(), "Outline", {0.5f, 0.5f}, {0, 0}, {120, 120},
                    Color(1, 1, 1, 0.35f), ImageShape::Star);
        // Kept in the order of the handler's index, so RateUsExit[i] is the star that reports `i`.
        gs.Results().RateUsExit.push_back(star->gameObject());
    }
    MakeButton(
        rate, "Later", "LATER", {0.5f, 0.16f}, {0, 0}, {280, 90},
        [g] { g->Results().RateUsLaterClick(); }, Palette::Muted);
    gs.Results().Thanks = Label(rate, "Thanks", "Thank you for your rating!", 40, {0.5f, 0.32f},
                                {0, 0}, {900, 60}, Palette::Accent)
                              ->gameObject();
    gs.Results().Thanks->SetActive(false);
    rate->SetActive(false);
    gs.Results().rateUsPanel = rate;

    GameObject* panel = FramedBox(result, "GameCompletePanel", {0.5f, 0.5f}, {0, 0}, {1200, 820});
    Label(panel, "Title", "LEVEL COMPLETE", 80, {0.5f, 0.9f}, {0, 0}, {1000, 110},
          Palette::Positive)
        ->bold = true;
    // The player: the chosen avatar and the name (DisplayName), left of the stars.
    GameObject* badge = ImageObject(panel, "PlayerBadge", {0, 1}, {150, -200}, {240, 90},
                                    Palette::Backdrop, ImageShape::Rounded);
    // DisplayName gets its label and pictures here; the pictures all start hidden and are pushed
    // in order, so ProfilePic[3] is the one with sprite "avatar3".
    auto* who = badge->AddComponent<DisplayName>();
    who->PlayerName = Label(badge, "PlayerName", "PLAYER", 26, {0.64f, 0.5f}, {0, 0}, {140, 60});
    who->PlayerName->bold = true;
    for (int i = 0; i < kAvatarPictures; ++i) {
        GameObject* pic = ImageObject(badge, "Avatar" + std::to_string(i), {0.2f, 0.5f}, {0, 0},
                                      {70, 70}, Color::White(), ImageShape::Circle);
        pic->GetComponent<Image>()->sprite = "avatar" + std::to_string(i);
        pic->AddComponent<AvatarFace>(); // the face drawn over the avatar's disc
        pic->SetActive(false);
        who->ProfilePic.push_back(pic);
    }
    // These stars are left active, unlike the lit stars of the rating prompt, and appear with
    // their panel unless something switches them off. TotalStars runs from left to right: x =
    // -160, 0 and 160.
    for (int i = 0; i < 3; ++i) {
        GameObject* s = ImageObject(panel, "Star" + std::to_string(i), {0.5f, 0.76f},
                                    {-160.f + 160.f * float(i), 0}, {120, 120}, Palette::Accent,
                                    ImageShape::Star);
        gs.Results().TotalStars.push_back(s);
    }
    // One row: the caption at the left, the amount at the right on the same height. The rows hang
    // from 0.6 of the panel's 820 height, which is 492 from the bottom; the last, at -150, lies at
    // 342, clear of the DOUBLE REWARD button centred near 221.
    auto counter = [&](const std::string& name, const std::string& caption, float y) {
        Label(panel, name + "Caption", caption, 40, {0.35f, 0.6f}, {0, y}, {460, 60},
              Palette::Muted, TextAnchor::MiddleLeft);
        Text* t = Label(panel, name, "0$", 48, {0.72f, 0.6f}, {0, y}, {360, 60}, Palette::Text,
                        TextAnchor::MiddleRight);
        // Each amount has an AudioSource of its own, so the rows can click independently. The clip
        // loops, so it must start disabled and be switched off again when it is no longer wanted,
        // or the clicking would go on.
        auto* sound = t->gameObject()->AddComponent<AudioSource>();
        sound->clip = SoundBank::Clip("click2");
        sound->loop = true;
        sound->SetEnabled(false);
        return t;
    };
    gs.Results().LvlCoinBonus = counter("LvlCoinBonus", "COIN BONUS", 0);
    gs.Results().LvlTimeBonus = counter("LvlTimeBonus", "TIME BONUS", -75);
    gs.Results().TotalCoins = counter("TotalCoins", "TOTAL EARNED", -150);
    Button* doubleBtn = MakeButton(
        panel, "DoubleReward", "DOUBLE REWARD (VIDEO)", {0.5f, 0.27f}, {0, 0}, {560, 90},
        [g] { g->Results().OnCompleteReward(); }, Palette::Positive);
    gs.Results().CompleteRewardAllBtns.push_back(doubleBtn);
    // Starts with no text, so the line below the button stays blank until an amount is written
    // into it.
    gs.Results().DoubleTotalCoins =
        Label(panel, "DoubleTotalCoins", "", 36, {0.5f, 0.19f}, {0, 0}, {600, 50}, Palette::Accent);
    // Home and Restart here go to the OnComplete handlers, while the pause and failure screens use
    // HomeBtn and RestartBtn; keep them apart when copying a button from one screen to another.
    MakeButton(
        panel, "Home", "HOME", {0.5f, 0.08f}, {-330, 0}, {280, 90},
        [g] { g->Navigation().HomeBtnOnComplete(); }, Palette::Negative);
    MakeButton(
        panel, "Restart", "RESTART", {0.5f, 0.08f}, {0, 0}, {280, 90},
        [g] { g->Navigation().RestartBtnOnComplete(); }, Palette::Muted);
    MakeButton(panel, "Next", "NEXT", {0.5f, 0.08f}, {330, 0}, {280, 90},
               [g] { g->Navigation().NextBtn(); });
    panel->SetActive(false);
    gs.Results().GameCompletePanel = panel;
    result->SetActive(false);

    // Loading screens, waiting panels and notices.
    LoadingPanelParts l0 = BuildLoadingPanel(canvas, "LoadingPanel");
    // Panel, bar and label come back as one set. `l0` and `l1` fill separate fields, so progress
    // written to `slider` moves only the bar of LoadingPanel, and Loading1Slider only that of
    // LoadingPanel1.
    gs.Navigation().LoadingPanel = l0.panel;
    gs.Navigation().slider = l0.bar;
    gs.Navigation().LoadingText = l0.label;
    LoadingPanelParts l1 = BuildLoadingPanel(canvas, "LoadingPanel1");
    gs.Navigation().LoadingPanel1 = l1.panel;
    gs.Navigation().Loading1Slider = l1.bar;
    gs.Navigation().LoadingText1 = l1.label;
    gs.LoadingAdPanel = WaitingPanel(canvas, "LoadingAdPanel");
    gs.Navigation().LoadingAdPanel1 = WaitingPanel(canvas, "LoadingAdPanel1");
    // One handler serves all four notices, so closing one kept by the results part also goes
    // through the dashboard.
    auto close = [g] { g->Dashboard().NetPanelsOff(); };
    gs.Dashboard().internetpanel =
        Notice(canvas, "internetpanel", "No internet connection.", close);
    gs.Dashboard().adnotavailpanel =
        Notice(canvas, "adnotavailpanel", "No video available right now.", close);
    // The results part keeps notices of its own, separate objects from the dashboard's pair, so
    // showing one does not show the other.
    gs.Results().internetpanel1 =
        Notice(canvas, "internetpanel1", "No internet connection.", close);
    gs.Results().adnotavailpanel1 =
        Notice(canvas, "adnotavailpanel1", "No reward available right now.", close);
}
} // namespace GameplayUi
