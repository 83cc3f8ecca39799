/*
 * Builds the whole test track in code when the scene entry's callback runs. Small helpers make
 * painted meshes and colliding blocks, and the larger builders place the ground, ramp, cones, gate
 * and bus with them. Build sets the order: the HUD labels come before the gate that writes to one,
 * and the bus before the camera that follows it. The controls are built from that camera, and the
 * driver comes last because it refers to all of them.
 */
#include "content/testtrack/TestTrackScene.h"
#include "app/BusCatalogue.h"
#include "content/cabin/CabinBuilder.h"
#include "content/models/ModelKit.h"
#include "content/testtrack/TestTrackDriver.h"
#include "content/testtrack/TrackGate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/BusSetup.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace {
MaterialPtr Paint(const char* name, Color c, Color emission = Color::Black()) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->emission = emission;
    return m;
}

// Adds only what is drawn. Callers that need something solid add a collider to the returned object
// themselves.
GameObject* Visual(const char* name, GameObject* parent, MeshPtr mesh, MaterialPtr mat,
                   Vector3 pos = {0, 0, 0}, Quaternion rot = Quat::identity) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = pos;
    g->transform().localRotation = rot;
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    return g;
}

// A box that is seen and collides.
GameObject* Block(const char* name, GameObject* parent, Vector3 size, MaterialPtr mat, Vector3 pos,
                  Quaternion rot = Quat::identity) {
    GameObject* g = Visual(name, parent, Primitives::Box(size), std::move(mat), pos, rot);
    // The collider takes the same size as the mesh, so what is hit matches what is seen.
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

void BuildGround() {
    GameObject* ground = Visual("Ground", nullptr, Primitives::Plane(600, 600, 4),
                                Paint("Grass", Color::Hex(0x5d8a4a)));
    // The drawn plane has no thickness, so a slab one metre thick does the colliding. Its centre
    // at -0.5 puts its top at y 0, level with the grass.
    auto* slab = ground->AddComponent<BoxCollider>();
    slab->size = {600, 1, 600};
    slab->center = {0, -0.5f, 0};
    // The road is a mesh collider a little above the ground, as in the levels.
    std::vector<Vector3> line{{0, 0, -40}, {0, 0, 120}, {30, 0, 190}, {90, 0, 210}};
    GameObject* road = Visual("Road", nullptr, Primitives::RoadStrip(line, 10.f),
                              Paint("Asphalt", Color::Hex(0x3a3a3f)));
    // The 2 cm lift keeps the asphalt from flickering against the grass in the same plane.
    road->transform().localPosition = {0, 0.02f, 0};
    // Shares the drawn mesh, so the collider follows the bend exactly.
    road->AddComponent<MeshCollider>()->sharedMesh = road->GetComponent<MeshRenderer>()->mesh;
}

void BuildRamp() {
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().localPosition = {-30, 0, 60};
    MaterialPtr concrete = Paint("Concrete", Color::Hex(0xb0aca0));
    // Up at 8 degrees, a flat top, down again.
    float len = 16.f, rise = len * std::sin(8.f * Mathf::Deg2Rad);
    // The rise is 16 * sin(8°), about 2.23 m. The slope's centre lies 8 m, half its length, beyond
    // the end of the 10 m top, at z -13.
    Block("Up", ramp, {9, 0.6f, len}, concrete, {0, rise * 0.5f - 0.25f, -len * 0.5f - 5.f},
          Quat::Euler(-8, 0, 0));
    // Half the 0.6 thickness is taken off, so the upper face lies exactly at the rise.
    Block("Top", ramp, {9, 0.6f, 10}, concrete, {0, rise - 0.3f, 0});
    Block("Down", ramp, {9, 0.6f, len}, concrete, {0, rise * 0.5f - 0.25f, len * 0.5f + 5.f},
          Quat::Euler(8, 0, 0));
}

void BuildSlalom() {
    GameObject* slalom = GameObject::Create("Slalom");
    slalom->transform().localPosition = {30, 0, 20};
    MaterialPtr orange = Paint("Cone", Color::Hex(0xff7a1a));
    // Cones stand 18 m apart, from z 0 to 126 in the slalom's space, which is 20 to 146 on the
    // track.
    for (int i = 0; i < 8; ++i) {
        std::string name = "Cone" + std::to_string(i);
        GameObject* cone = Visual(name.c_str(), slalom, Primitives::Cone(0.35f, 0.9f), orange,
                                  {0, 0, float(i) * 18.f});
        auto* box = cone->AddComponent<BoxCollider>();
        box->size = {0.5f, 0.9f, 0.5f};
        // Half the box's height, so its underside rests on the ground.
        box->center = {0, 0.45f, 0};
        auto* rb = cone->AddComponent<Rigidbody>();
        rb->mass = 4.f; // knocked over by a bus, never stopping one
    }
}

void BuildGate(Text* label) {
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().localPosition = {0, 0, 40};
    MaterialPtr white = Paint("Post", Color::White());
    Block("PostLeft", gate, {0.4f, 5, 0.4f}, white, {-7, 2.5f, 0});
    Block("PostRight", gate, {0.4f, 5, 0.4f}, white, {7, 2.5f, 0});
    // 14.4 wide reaches the outer faces of both posts: 7 + 0.2 on each side.
    Visual("Banner", gate, Primitives::Box({14.4f, 0.8f, 0.2f}),
           Paint("Banner", Color::Hex(0xd02828)), {0, 5.2f, 0});
    GameObject* trigger = GameObject::Create("GateTrigger", gate);
    trigger->transform().localPosition = {0, 2.5f, 0};
    auto* volume = trigger->AddComponent<BoxCollider>();
    // The posts' inner faces are at 6.8 either side and the trigger ends at 6.7, so it fills the
    // opening without touching them. At 5 high around y 2.5 it reaches down to the ground.
    volume->size = {13.4f, 5, 1};
    volume->isTrigger = true;
    trigger->AddComponent<TrackGate>()->label = Ref<Text>(label);
}

VehicleController* BuildBus() {
    GameObject* bus = GameObject::Create("Bus");
    // TrackGate counts only bodies with this tag, so the gate ignores the bus without it.
    bus->tag = "Player";
    BusSetup setup;
    // Has to come before the rest: the Rigidbody fetched next and the wheels and lamp slots used
    // below depend on it.
    VehicleController* vc = setup.Apply(*bus);
    // Physics moves in fixed steps, and interpolation smooths the drawn motion between them.
    bus->GetComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
    // The total height includes the gap under the bus, so the gap is taken off here and the box
    // raised by it. The roof then ends at setup.height.
    float bodyHeight = setup.height - setup.groundClearance;
    Visual("BodyMesh", bus, Primitives::Box({setup.width, bodyHeight, setup.length}),
           Paint("BusPaint", Color::Hex(0xf2c230)),
           {0, setup.groundClearance + bodyHeight * 0.5f, 0});
    // The windscreen faces out only, so the view from the cabin looks through it.
    MeshBuilder pane;
    // The pane sits 1 cm in front of the body's front face, so the two do not share a plane, and
    // 10 cm in from each side.
    float hw = setup.width * 0.5f - 0.1f, z = setup.length * 0.5f + 0.01f;
    ModelKit::AddPane(pane, {-hw, 1.7f, z}, {hw, 1.7f, z}, {hw, 2.9f, z}, {-hw, 2.9f, z},
                      Vec3::forward);
    Visual("Windscreen", bus, pane.Build(), ModelKit::Glass());
    // The first bus's cabin, fitted to this bus's length: the hood view sits
    // at its driver's eyes.
    BusProfile profile = BusAt(0);
    // The profile is a local copy, so the new length does not alter the catalogue's entry.
    profile.length = setup.length;
    CabinBuilder::Build(bus, profile, setup.width, setup.height);
    MaterialPtr tyre = Paint("Tyre", Color::Hex(0x1a1a1a));
    // Each tyre is a child of its wheel's model object and so follows that object's motion. The
    // 0.175 shift is half the tyre's width and centres it on the wheel.
    for (auto& w : vc->wheels) {
        // Cylinders stand along +Y; turn them so the axle runs along X.
        Visual("Tyre", w.model.get(), Primitives::Cylinder(w.radius, 0.35f), tyre, {0.175f, 0, 0},
               Quat::Euler(0, 0, 90));
    }
    // A lamp emits its own colour, so it looks lit whenever it is shown. It starts hidden, and the
    // controller gets the reference.
    auto lamp = [&](const char* name, Vector3 pos, Color c) {
        GameObject* g =
            Visual(name, bus, Primitives::Box({0.35f, 0.2f, 0.05f}), Paint(name, c, c), pos);
        g->SetActive(false);
        return Ref<GameObject>(g);
    };
    // Lamps are 0.05 deep, so a centre 0.03 beyond the body leaves their inner face 0.005 clear of
    // it.
    float front = setup.length * 0.5f + 0.03f, back = -front, x = setup.width * 0.5f - 0.3f;
    vc->lowBeamLights = lamp("LowBeam", {0, 0.9f, front}, Color::White());
    vc->brakeLights = lamp("BrakeLights", {0, 1.0f, back}, Color::Red());
    vc->reverseLights = lamp("ReverseLights", {0, 0.7f, back}, Color::White());
    vc->leftIndicatorLights = lamp("LeftIndicator", {-x, 0.9f, front}, Color::Hex(0xffa000));
    vc->rightIndicatorLights = lamp("RightIndicator", {x, 0.9f, front}, Color::Hex(0xffa000));
    auto* engine = bus->AddComponent<AudioSource>();
    engine->loop = true;
    vc->engineSound = Ref<AudioSource>(engine);
    return vc;
}

Text* Label(const char* name, GameObject* canvas, Vector2 pos) {
    GameObject* g = GameObject::Create(name, canvas);
    auto* rt = g->AddComponent<RectTransform>();
    // Anchor and pivot are both the top left corner, so a position of {40, -30} means 40 in from
    // the left and 30 down.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = pos;
    // The height of 70 matches the step between the two labels, -30 and -100, so they stack
    // without overlapping.
    rt->sizeDelta = {700, 70};
    auto* t = g->AddComponent<Text>();
    t->alignment = TextAnchor::UpperLeft;
    t->fontSize = 44;
    t->bold = true;
    return t;
}

void Build(Scene&) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().localRotation = Quat::Euler(50, -30, 0);
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<RectTransform>()->Stretch();
    hud->AddComponent<Canvas>()->sortingOrder = 5;
    Text* speed = Label("SpeedText", hud, {40, -30});
    Text* gateText = Label("GateText", hud, {40, -100});
    // The gate writes its label only on a crossing, so the starting count is set here.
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
    // Measured from the bus's middle: a length of 12 with eyes 2 from the front gives z 4. The
    // length comes from a default BusSetup, as in BuildBus, and the two must agree or the view
    // leaves the driver's seat.
    cam->hoodOffset = {eye.driverX, eye.eyeHeight, BusSetup{}.length * 0.5f - eye.eyeFromFront};
    GameObject* lens = GameObject::Create("Lens", rig);
    lens->tag = "MainCamera";
    lens->AddComponent<Camera>()->farClipPlane = 800.f;
    lens->AddComponent<AudioListener>();
    cam->lens = Ref<GameObject>(lens);

    GameObject* controls = MobileControlsBuilder::Build(Ref<VehicleCamera>(cam));

    GameObject* track = GameObject::Create("TestTrack");
    auto* driver = track->AddComponent<TestTrackDriver>();
    driver->bus = Ref<VehicleController>(vc);
    driver->chaseCamera = Ref<VehicleCamera>(cam);
    driver->controls = controls->GetComponent<MobileControls>();
    driver->speedLabel = Ref<Text>(speed);
}
} // namespace

SceneEntry TestTrackScene() {
    // The second argument is ignored, since this scene needs no data prepared beforehand.
    return {"TestTrack", [](Scene& s, std::shared_ptr<void>) { Build(s); }};
}
