#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "effects/CameraMove.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <memory>

// The garage showroom: a turntable under the spawn point, seven low-poly
// buses of distinct shapes and liveries, a sun and the orbiting camera.
namespace {
MaterialPtr Paint(Color c, float gloss = 0.f) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->SetFloat("_Glossiness", gloss);
    return m;
}

void Wheel(GameObject* bus, const std::string& name, Vector3 centre, float radius, float width,
           bool leftSide) {
    static MaterialPtr tyre = Paint(Color::Hex(0x1e272e)), hub = Paint(Color::Hex(0xb2bec3), 0.6f);
    GameObject* pivot = GameObject::Create(name, bus);
    pivot->transform().localPosition = centre;
    pivot->transform().SetLocalEulerAngles({0, 0, 90});
    MeshObject(pivot, "Tyre", Primitives::Cylinder(radius, width, 18), tyre, {0, -width * 0.5f, 0});
    float side = leftSide ? -1.f : 1.f; // the hub cap faces outwards
    MeshObject(pivot, "Hub", Primitives::Cylinder(radius * 0.55f, 0.04f, 14), hub,
               {0, side * width * 0.5f - 0.02f, 0});
}

GameObject* BuildBus(GameObject* parent, int index) {
    const BusProfile::ShowroomLook& k = BusAt(index).look;
    GameObject* bus = GameObject::Create("Bus" + std::to_string(index), parent);
    float L = k.length, H = k.height, W = k.width, clearance = 0.45f;
    float wheelR = 0.52f;
    MaterialPtr body = Paint(k.body, 0.35f), stripe = Paint(k.stripe, 0.2f),
                roof = Paint(k.roof, 0.2f), glass = Paint(Color::Hex(0x1b2a3a), 0.9f),
                lamp = Paint(Color::Hex(0xfff3c4)), rear = Paint(Color::Hex(0xe84118)),
                dark = Paint(Color::Hex(0x2d3436));
    lamp->emission = Color::Hex(0x7f7a60);
    float bodyH = H - clearance;
    MeshObject(bus, "Body", Primitives::Box({W, bodyH, L}), body, {0, clearance + bodyH * 0.5f, 0});
    MeshObject(bus, "Roof", Primitives::Box({W * 0.96f, 0.12f, L * 0.97f}), roof,
               {0, H + 0.06f, 0});
    // Window bands along both sides, one per deck.
    int decks = k.doubleDecker ? 2 : 1;
    float deckH = bodyH / float(decks);
    for (int d = 0; d < decks; ++d) {
        float y = clearance + deckH * (float(d) + 0.62f);
        float band = deckH * (k.coach ? 0.42f : 0.36f);
        MeshObject(bus, "Windows" + std::to_string(d), Primitives::Box({W + 0.04f, band, L * 0.8f}),
                   glass, {0, y, -L * 0.04f});
    }
    // Window pillars in the body colour split the bands into panes.
    for (float z = -L * 0.44f + 1.3f; z < L * 0.34f; z += 1.3f)
        MeshObject(bus, "Pillar", Primitives::Box({W + 0.08f, bodyH * 0.86f, 0.14f}), body,
                   {0, clearance + bodyH * 0.52f, z});
    MeshObject(bus, "Stripe", Primitives::Box({W + 0.05f, 0.22f, L + 0.02f}), stripe,
               {0, clearance + deckH * 0.3f, 0});
    // Front: windscreen, lamps, bumper and destination board; rear lamps.
    MeshObject(bus, "Windscreen", Primitives::Box({W * 0.88f, deckH * 0.5f, 0.06f}), glass,
               {0, clearance + deckH * 0.62f, L * 0.5f + 0.01f});
    MeshObject(bus, "Board", Primitives::Box({W * 0.6f, 0.22f, 0.05f}), lamp,
               {0, H - 0.25f, L * 0.5f + 0.02f});
    for (float x : {-W * 0.36f, W * 0.36f}) {
        MeshObject(bus, "Headlamp", Primitives::Box({0.36f, 0.2f, 0.05f}), lamp,
                   {x, clearance + 0.45f, L * 0.5f + 0.02f});
        MeshObject(bus, "RearLamp", Primitives::Box({0.3f, 0.35f, 0.05f}), rear,
                   {x, clearance + 0.5f, -L * 0.5f - 0.02f});
    }
    MeshObject(bus, "Bumper", Primitives::Box({W * 1.02f, 0.3f, 0.25f}), dark,
               {0, clearance + 0.1f, L * 0.5f + 0.1f});
    MeshObject(bus, "Door", Primitives::Box({0.05f, bodyH * 0.78f, 1.1f}),
               Paint(Color::Hex(0x4a6a85), 0.8f),
               {W * 0.5f + 0.03f, clearance + bodyH * 0.42f, L * 0.36f});
    if (k.coach)
        MeshObject(bus, "Spoiler", Primitives::Box({W * 0.9f, 0.25f, 1.4f}), roof,
                   {0, H + 0.2f, -L * 0.38f});
    if (k.roofRack)
        for (float z : {-L * 0.25f, 0.f, L * 0.25f})
            MeshObject(bus, "Rack", Primitives::Box({W * 0.8f, 0.35f, 1.2f}), dark,
                       {0, H + 0.3f, z});
    // Wheels: one axle in front, one or two at the back.
    std::vector<float> axles = {L * 0.32f, -L * 0.3f};
    if (L > 11.f) axles.push_back(-L * 0.3f - 1.15f);
    int w = 0;
    for (float z : axles)
        for (bool left : {true, false})
            Wheel(bus, "Wheel" + std::to_string(w++), {left ? -W * 0.5f : W * 0.5f, wheelR, z},
                  wheelR, 0.38f, left);
    bus->SetActive(false);
    return bus;
}
} // namespace

void BuildShowroom(MenuContext& m) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48, -35, 0});
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* room = GameObject::Create("Gerage");
    m.showroom = room;
    MeshObject(room, "Floor", Primitives::Plane(80, 80, 4), Paint(Color::Hex(0x3b4758)), {0, 0, 0});
    MeshObject(room, "Turntable", Primitives::Cylinder(8.f, 0.18f, 48),
               Paint(Color::Hex(0x6c7a89), 0.5f), {0, 0, 0});
    MeshObject(room, "Ring", Primitives::Cylinder(8.4f, 0.08f, 48), Paint(Color::Hex(0xffb300)),
               {0, 0, 0});
    MeshObject(room, "BackWall", Primitives::Box({80, 18, 0.5f}), Paint(Color::Hex(0x24303f)),
               {0, 9, 30});
    for (float x : {-18.f, 18.f})
        MeshObject(room, "Pillar", Primitives::Box({1.2f, 18, 1.2f}), Paint(Color::Hex(0x556273)),
                   {x, 9, 29});
    m.spawnPoint = GameObject::Create("SpawnPoint", room);
    m.spawnPoint->transform().localPosition = {0, 0.18f, 0};
    GameObject* buses = GameObject::Create("Buses", room);
    for (int i = 0; i < MenuConfig::kBuses; ++i) {
        GameObject* bus = BuildBus(buses, i);
        bus->transform().localPosition = m.spawnPoint->transform().localPosition;
        bus->transform().SetLocalEulerAngles({0, 200, 0});
        m.buses.push_back(bus);
    }
    m.buses[0]->SetActive(true);

    // The camera stands off the bus's front quarter and looks a little to its
    // left, so the bus sits right of the screen centre beside the menu column.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {-9.5f, 4.2f, -15.5f};
    cam->transform().LookAt({-5.6f, 2.0f, 0.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.f;
    camera->backgroundColor = Color::Hex(0x1b2636);
    camera->clearSky = false;
    auto* orbit = cam->AddComponent<CameraMove>();
    orbit->vehicleRoot = &m.spawnPoint->transform();
    m.camera = cam;
    GameObject* start = GameObject::Create("CameraStart", room);
    start->transform().SetPositionAndRotation(cam->transform().position(),
                                              cam->transform().rotation());
    m.cameraStart = start;
}
