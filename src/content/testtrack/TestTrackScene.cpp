/*
 * Puts together a small driving scene in code and returns it as a scene entry. Build makes the HUD
 * before the gate, because the gate needs its label, and the bus before the camera, because the
 * camera follows it. The on-screen controls come next, since they take the camera, and last a
 * TestTrackDriver receives the bus, camera, controls and speed label. The objects are tied
 * together by the references set here, not by lookups by name.
 */
#include "content/testtrack/TestTrackScene.h"
#include "app/BusCatalogue.h"
#include "content/cabin/CabinBuilder.h"
#include "content/gameplay/GameplayUi.h"
#include "content/models/BusModels.h"
#include "content/models/DrivenBusModel.h"
#include "gameplay/TrackGate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/BusSetup.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/TestTrackDriver.h"

namespace {
// Makes a new material on every call, so parts that should share one are passed the same pointer,
// as the ramp's slabs are.
MaterialPtr Paint(const char* name, Color c, Color emission = Color::Black()) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->emission = emission;
    return m;
}

GameObject* Visual(const char* name, GameObject* parent, MeshPtr mesh, MaterialPtr mat,
                   Vector3 pos = {0, 0, 0}, Quaternion rot = Quat::identity) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(pos);
    g->transform().SetLocalRotation(rot);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    return g;
}

// A box that is seen and collides.
GameObject* Block(const char* name, GameObject* parent, Vector3 size, MaterialPtr mat, Vector3 pos,
                  Quaternion rot = Quat::identity) {
    GameObject* g = Visual(name, parent, Primitives::Box(size), std::move(mat), pos, rot);
    // The collider takes the mesh's size and sits on the same object, so a tilted block collides
    // exactly where it is drawn.
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

void BuildGround() {
    GameObject* ground = Visual("Ground", nullptr, Primitives::Plane(600, 600, 4),
                                Paint("Grass", Color::Hex(0x5d8a4a)));
    // The slab is 1 m thick and centred at -0.5, which puts its top at 0, level with the drawn
    // plane.
    auto* slab = ground->AddComponent<BoxCollider>();
    slab->size = {600, 1, 600};
    slab->center = {0, -0.5f, 0};
    // The road is a mesh collider a little above the ground, as in the levels.
    std::vector<Vector3> line{{0, 0, -40}, {0, 0, 120}, {30, 0, 190}, {90, 0, 210}};
    GameObject* road = Visual("Road", nullptr, Primitives::RoadStrip(line, 10.f),
                              Paint("Asphalt", Color::Hex(0x3a3a3f)));
    // The 2 cm keeps the road from flickering against the grass and lets the wheels meet the road
    // before the ground slab.
    road->transform().SetLocalPosition({0, 0.02f, 0});
    // Reusing the drawn mesh keeps the driven surface identical to the visible one, bends
    // included.
    road->AddComponent<MeshCollider>()->sharedMesh = road->GetComponent<MeshRenderer>()->mesh;
}

void BuildRamp() {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetLocalPosition({-30, 0, 60});
    MaterialPtr concrete = Paint("Concrete", Color::Hex(0xb0aca0));
    // Up at 8 degrees, a flat top, down again.
    float len = 16.f, rise = len * std::sin(8.f * Mathf::Deg2Rad);
    // A 16 m slab at 8 degrees rises about 2.23 m. Its middle is lifted by half of that, less 0.25
    // m to sink most of its upper half-thickness, so the surface starts about 5 cm above the
    // ground and ends within about 5 cm of the flat top. The negative pitch raises the +Z end.
    Block("Up", ramp, {9, 0.6f, len}, concrete, {0, rise * 0.5f - 0.25f, -len * 0.5f - 5.f},
          Quat::Euler(-8, 0, 0));
    // Lowered by half its thickness, so the deck surface lies exactly at the rise.
    Block("Top", ramp, {9, 0.6f, 10}, concrete, {0, rise - 0.3f, 0});
    // The mirror image of the way up: both the pitch and the Z offset change sign.
    Block("Down", ramp, {9, 0.6f, len}, concrete, {0, rise * 0.5f - 0.25f, len * 0.5f + 5.f},
          Quat::Euler(8, 0, 0));
}

void BuildSlalom() {
    GameObject* slalom = GameObject::Create("Slalom");
    slalom->transform().SetLocalPosition({30, 0, 20});
    MaterialPtr orange = Paint("Cone", Color::Hex(0xff7a1a));
    for (int i = 0; i < 8; ++i) {
        std::string name = "Cone" + std::to_string(i);
        GameObject* cone = Visual(name.c_str(), slalom, Primitives::Cone(0.35f, 0.9f), orange,
                                  {0, 0, float(i) * 18.f});
        // The cone stands on its base, so the box is raised by half of the 0.9 m height. It is 0.5
        // m wide, narrower than the 0.7 m base, so a wheel that only brushes the rim misses it.
        auto* box = cone->AddComponent<BoxCollider>();
        box->size = {0.5f, 0.9f, 0.5f};
        box->center = {0, 0.45f, 0};
        auto* rb = cone->AddComponent<Rigidbody>();
        rb->mass = 4.f; // knocked over by a bus, never stopping one
    }
}

void BuildGate(Text* label) {
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().SetLocalPosition({0, 0, 40});
    MaterialPtr white = Paint("Post", Color::White());
    // The posts' inner faces are at x = -6.8 and 6.8, leaving the 10 m road free between them.
    Block("PostLeft", gate, {0.4f, 5, 0.4f}, white, {-7, 2.5f, 0});
    Block("PostRight", gate, {0.4f, 5, 0.4f}, white, {7, 2.5f, 0});
    Visual("Banner", gate, Primitives::Box({14.4f, 0.8f, 0.2f}),
           Paint("Banner", Color::Hex(0xd02828)), {0, 5.2f, 0});
    // The trigger has its own object, apart from the solid posts, so TrackGate shares an object
    // with the trigger box alone.
    GameObject* trigger = GameObject::Create("GateTrigger", gate);
    trigger->transform().SetLocalPosition({0, 2.5f, 0});
    auto* volume = trigger->AddComponent<BoxCollider>();
    // Reaches from -6.7 to 6.7 across, 10 cm short of each post, and from the ground up to 5 m, so
    // a bus cannot pass between the posts without touching it.
    volume->size = {13.4f, 5, 1};
    volume->isTrigger = true;
    trigger->AddComponent<TrackGate>()->label = Ref<Text>(label);
}

// Bus 0 of the garage, as the levels build it.
VehicleController* BuildBus() {
    GameObject* bus = GameObject::Create("Bus");
    bus->tag = "Player";
    const BusProfile profile = BusAt(0);
    const BusModels::Look look = BusModels::ForIndex(0);
    GameObject* body = BusModels::Build(look, "Body", bus);
    const BusSetup setup = DrivenBusModel::SetupFor(profile);
    // Apply has to come before the lines below: it returns the controller that Wire and
    // engineSound need, and the Rigidbody must be on the bus by the next line.
    VehicleController* vc = setup.Apply(*bus);
    // Interpolation smooths the drawn position between physics steps; without it the bus would
    // appear to jitter in front of the chase camera.
    bus->GetComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
    CabinBuilder::Build(bus, profile, setup.width, look.height);
    DrivenBusModel::Wire(*body, *vc);
    auto* engine = bus->AddComponent<AudioSource>();
    engine->loop = true;
    vc->engineSound = Ref<AudioSource>(engine);
    return vc;
}

Text* Label(const char* name, GameObject* canvas, Vector2 pos) {
    GameObject* g = GameObject::Create(name, canvas);
    auto* rt = g->AddComponent<RectTransform>();
    // Anchor and pivot are both the top left corner, so pos counts from there and a negative y
    // goes down. The two labels at -30 and -100 stack without overlap because each is 70 high.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = pos;
    rt->sizeDelta = {700, 70};
    auto* t = g->AddComponent<Text>();
    t->alignment = TextAnchor::UpperLeft;
    t->fontSize = 44;
    t->bold = true;
    return t;
}

void Build(Scene&) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalRotation(Quat::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<RectTransform>()->Stretch();
    hud->AddComponent<Canvas>()->sortingOrder = 5;
    Text* speed = Label("SpeedText", hud, {40, -30});
    Text* gateText = Label("GateText", hud, {40, -100});
    gateText->text = "Gate: 0";

    BuildGround();
    BuildRamp();
    BuildSlalom();
    BuildGate(gateText);
    VehicleController* vc = BuildBus();

    GameObject* rig = GameObject::Create("CameraRig");
    auto* cam = rig->AddComponent<VehicleCamera>();
    cam->target = Ref<VehicleController>(vc);
    const BusProfile::Interior& eye = BusAt(0).interior;
    // The front of the bus is half its length ahead of the origin, and the eye sits eyeFromFront
    // behind that. A 12 m bus with the eye 2 m from the front would give z = 4.
    cam->hoodOffset = {eye.driverX, eye.eyeHeight, BusAt(0).length * 0.5f - eye.eyeFromFront};
    GameObject* lens = GameObject::Create("Lens", rig);
    lens->tag = "MainCamera";
    lens->AddComponent<Camera>()->farClipPlane = 800.f;
    lens->AddComponent<AudioListener>();
    cam->lens = Ref<GameObject>(lens);

    GameObject* controls = MobileControlsBuilder::Build(Ref<VehicleCamera>(cam));
    GameplayUi::DressDrivingControls(controls); // the levels' plates, marks and pedal lights

    GameObject* track = GameObject::Create("TestTrack");
    auto* driver = track->AddComponent<TestTrackDriver>();
    driver->bus = Ref<VehicleController>(vc);
    driver->chaseCamera = Ref<VehicleCamera>(cam);
    // The builder returns the root object of the controls; the driver needs the MobileControls
    // component on it.
    driver->controls = controls->GetComponent<MobileControls>();
    driver->speedLabel = Ref<Text>(speed);
}
} // namespace

// The builder ignores the data argument and captures nothing, so each load makes the whole track
// afresh.
SceneEntry TestTrackScene() {
    return {"TestTrack", [](Scene& s, std::shared_ptr<void>) { Build(s); }};
}
