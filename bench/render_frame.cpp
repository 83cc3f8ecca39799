// Cost of one rendered frame offscreen: a street of instanced props under a
// sun with shadows, and a menu canvas. BUSGAME_RENDER_SHOT=file.png also
// writes the last frame, to look at.
#include "content/models/BusModels.h"
#include "content/models/CharacterModels.h"
#include "content/ui/UiFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shine.h"
#include "platform/window/Window.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
// Each call makes a separate Material, so BuildStreet calls it once per look, outside its loop,
// and hands the same pointer to all forty buildings or trees.
MaterialPtr Mat(Color c, const std::string& tex = "") {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->texture = tex;
    return m;
}

// The position is local: relative to the parent when one is given, otherwise the place in the
// world. Mesh and material are taken by value, so moving them leaves the caller's own shared
// pointers usable for the next prop.
GameObject* Prop(const char* name, MeshPtr mesh, MaterialPtr mat, Vector3 pos,
                 GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(pos);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    return g;
}

// Offsets count from the anchor, which is why the calls below pair an anchor of 1 with negative
// offsets and an anchor of 0 with positive ones: the widget then stays inside its parent.
RectTransform* Widget(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    return Ui::Place(GameObject::Create(name, parent), anchor, pos, size);
}

// The text gets a child object of its own, stretched over the parent, so it can lie over a widget
// that already carries an Image. Returning it lets the caller set what has no parameter here, such
// as bold on the title.
Text* Label(GameObject* parent, const std::string& s, int size, Color c) {
    GameObject* g = GameObject::Create("Text", parent);
    g->AddComponent<RectTransform>()->Stretch();
    auto* t = g->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    return t;
}

// Called through the fixture's build list while the engine boots, before a front end exists, so
// nothing here may need GL.
void BuildStreet(Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({-6, 4, -14});
    cam->transform().SetLocalRotation(Quat::Euler(15, 10, 0));
    cam->AddComponent<Camera>()->farClipPlane = 400;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.0f;
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.006f;
    RenderSettings::skybox = Mat(Color::White());
    RenderSettings::skybox->SetFloat("_Rotation", 30);
    RenderSettings::skybox->SetFloat("_Exposure", 1.1f);

    Prop("Ground", Primitives::Plane(400, 400, 4), Mat(Color::Hex(0x7fb24a), "grass"), {0, 0, 0});
    auto road = Mat(Color::Hex(0x555555), "road");
    // The strip lies 0.02 above the ground plane at height 0; at equal heights the two surfaces
    // would flicker through each other.
    Prop("Road", Primitives::RoadStrip({{0, 0.02f, -50}, {0, 0.02f, 60}, {30, 0.02f, 120}}, 8),
         road, {});
    auto box = Primitives::Box({8, 14, 8});
    auto wall = Mat(Color::Hex(0xd8c8b0), "windows");
    auto trunk = Primitives::Cylinder(0.3f, 2.f, 8);
    auto crown = Primitives::Cone(1.6f, 4.f, 10);
    auto bark = Mat(Color::Hex(0x7a5230)), leaves = Mat(Color::Hex(0x3f8f3a), "leaves");
    for (int i = 0; i < 40; ++i) {
        // Rows step 6 along z, from -40 to 194, and the sides alternate: i = 0 puts a building at
        // x = -14, z = -40 and a tree opposite at x = 7, z = -37, and i = 1 swaps the sides.
        float z = -40.f + float(i) * 6.f;
        Prop("Building", box, wall, {i % 2 ? 14.f : -14.f, 7, z});
        GameObject* tree = Prop("Tree", trunk, bark, {i % 2 ? -7.f : 7.f, 0, z + 3});
        // As a child of the tree the crown takes a local offset, so it repeats neither the side
        // nor z.
        Prop("Crown", crown, leaves, {0, 2, 0}, tree);
    }
    BusModels::Build(BusModels::ForIndex(0), "Bus")->transform().SetLocalPosition({2, 0, 0});
    CharacterModels::Build("Walker", Color::Hex(0xd32f2f))
        ->transform()
        .SetLocalPosition({-4, 0, 2});
    Prop("Ball", Primitives::Sphere(1.f, 16), Mat(Color::Hex(0xe53935)), {-2, 1, 4});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    RectTransform* panel = Widget("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {900, 700});
    auto* img = panel->gameObject()->AddComponent<Image>();
    img->shape = ImageShape::Rounded;
    img->cornerRadius = 40;
    img->color = Color(0.1f, 0.12f, 0.2f, 0.85f);
    RectTransform* title = Widget("Title", panel->gameObject(), {0.5f, 1}, {0, -70}, {800, 100});
    Label(title->gameObject(), "Bus Driver", 80, Color::Hex(0xffd54f))->bold = true;
    const char* names[] = {"Play", "Garage", "Settings", "Rate us"};
    for (int i = 0; i < 4; ++i) {
        // A pitch of 115 less the height of 95 leaves a gap of 20 between buttons; the offsets run
        // -210, -325, -440, -555.
        RectTransform* b = Widget(names[i], panel->gameObject(), {0.5f, 1},
                                  {0, -210.f - float(i) * 115.f}, {520, 95});
        auto* bi = b->gameObject()->AddComponent<Image>();
        bi->shape = ImageShape::Rounded;
        bi->color = i == 0 ? Color::Hex(0x43a047) : Color::Hex(0x1e88e5);
        auto* btn = b->gameObject()->AddComponent<Button>();
        // Only the last button is disabled and only the first one shines, so the frame draws those
        // states beside the plain one.
        btn->interactable = i != 3;
        if (i == 0) b->gameObject()->AddComponent<Shine>();
        Label(b->gameObject(), names[i], 48, Color::White());
    }
    RectTransform* s = Widget("Slider", canvas, {0.5f, 0}, {0, 90}, {800, 36});
    s->gameObject()->AddComponent<Slider>()->SetValue(0.42f);
    RectTransform* coin = Widget("Coin", canvas, {1, 1}, {-120, -80}, {110, 110});
    auto* ci = coin->gameObject()->AddComponent<Image>();
    ci->shape = ImageShape::Circle;
    ci->type = Image::Type::Filled;
    ci->fillMethod = Image::FillMethod::Radial360;
    // Filled radially, 0.7 covers 252 of the circle's 360 degrees.
    ci->SetFillAmount(0.7f);
    ci->color = Color::Hex(0xffca28);
    RectTransform* star = Widget("Star", canvas, {0, 1}, {120, -80}, {110, 110});
    star->gameObject()->AddComponent<Image>()->shape = ImageShape::Star;
    RectTransform* home = Widget("Home", canvas, {0, 1}, {260, -80}, {110, 110});
    home->gameObject()->AddComponent<Image>()->sprite = "home";
    RectTransform* field = Widget("Name", canvas, {0, 0}, {300, 90}, {460, 80});
    field->gameObject()->AddComponent<Image>()->shape = ImageShape::Rounded;
    auto* input = field->gameObject()->AddComponent<InputField>();
    input->placeholder = "Your name";
    input->SetText("Ana");
    input->focused = true;
}

// Owns the engine and the front end for one benchmark run; the engine is handed only a raw
// pointer. A null fe means no front end could be made, and callers must check it before drawing.
struct Fixture {
    Engine engine;
    std::unique_ptr<FrontEnd> fe;
    Fixture() {
        engine.buildList.push_back(
            {"Street", [](Scene& s, std::shared_ptr<void>) { BuildStreet(s); }});
        engine.Boot();
        WindowOptions o;
        o.forceOffscreen = true;
        // With vsync on, a frame's time could include waiting for the display instead of just the
        // work.
        o.vsync = false;
        fe = CreateSdlFrontEnd(o);
        if (fe) engine.SetFrontEnd(fe.get());
    }
};

void BM_RenderStreetFrame(benchmark::State& state) {
    // Set before the fixture exists, so the scene's build and the front end's creation already see
    // this level.
    QualitySettings::SetQualityLevel(int(state.range(0)));
    Fixture f;
    if (!f.fe) {
        state.SkipWithError("no offscreen GL");
        // SkipWithError only marks the run as failed, so the return is what keeps the frames below
        // from running.
        return;
    }
    f.engine.Frame(1.f / 60.f); // uploads, glyphs and textures happen once
    // The step is a fixed 1/60 s however long a frame really takes, so the scene advances equally
    // per iteration on a slow or fast machine.
    for (auto _ : state) f.engine.Frame(1.f / 60.f);
    // These counts describe the last frame alone, neither summed nor averaged over the iterations.
    state.counters["draw_calls"] = RenderStats::last().drawCalls;
    state.counters["ui_draw_calls"] = RenderStats::last().uiDrawCalls;
    state.counters["triangles"] = double(RenderStats::last().triangles);
    // Written after the timed loop, so saving costs the result nothing. The level goes into the
    // name to keep the runs apart: shot.png at level 1 becomes shot.png.q1.png.
    if (const char* shot = std::getenv("BUSGAME_RENDER_SHOT"))
        f.fe->SaveScreenshot(std::string(shot) + ".q" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_RenderStreetFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace
