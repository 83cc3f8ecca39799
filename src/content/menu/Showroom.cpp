/*
 * Builds the 3D garage and records its room, spawn point, buses and camera in the menu context. It
 * has to run before the garage panel is built, since that adds components to the camera and copies
 * the bus list. The sun and the camera stand outside the room object, so switching the room off
 * leaves them on.
 */
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/models/BusModels.h"
#include "effects/CameraMove.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <memory>

// The garage showroom: a turntable under the spawn point, the seven buses of
// the levels, a sun and the orbiting camera.
namespace {
// Each call makes a new material, so recolouring one part leaves the others alone.
MaterialPtr Paint(Color c, float gloss = 0.f) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->SetFloat("_Glossiness", gloss);
    return m;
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
    // The height equals the turntable's thickness, 0.18, so buses stand on its top; change both
    // together.
    m.spawnPoint->transform().SetLocalPosition({0, 0.18f, 0});
    GameObject* buses = GameObject::Create("Buses", room);
    // List order is the bus index: the garage pairs entry i with the catalogue's i-th price and
    // stats.
    for (int i = 0; i < MenuConfig::kBuses; ++i) {
        GameObject* bus =
            BusModels::Build(BusModels::ForIndex(i), "Bus" + std::to_string(i), buses);
        bus->SetActive(false);
        // Copying a local position works because "Buses" and the spawn point share a parent and
        // "Buses" itself is never moved.
        bus->transform().SetLocalPosition(m.spawnPoint->transform().localPosition());
        bus->transform().SetLocalEulerAngles({0, 200, 0});
        m.buses.push_back(bus);
    }
    // Exactly one bus starts visible; this relies on the catalogue count being at least one.
    m.buses[0]->SetActive(true);

    // The camera stands off the bus's front quarter and looks a little to its
    // left, so the bus sits right of the screen centre beside the menu column.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({-9.5f, 4.2f, -15.5f});
    // Needs the position set first. Seen from above, the view heads about 14 degrees right of
    // straight ahead and the turntable's centre lies at about 31, so the bus appears some 17
    // degrees right of the middle.
    cam->transform().LookAt({-5.6f, 2.0f, 0.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60.f;
    camera->backgroundColor = Color::Hex(0x1b2636);
    camera->clearSky = false;
    auto* orbit = cam->AddComponent<CameraMove>();
    // The spawn point serves as the root, not a bus, so it holds whichever bus is on show.
    orbit->vehicleRoot = &m.spawnPoint->transform();
    m.camera = cam;
    GameObject* start = GameObject::Create("CameraStart", room);
    // Taken once the camera is posed, and in world space because the two objects have different
    // parents.
    start->transform().SetPositionAndRotation(cam->transform().position(),
                                              cam->transform().rotation());
    m.cameraStart = start;
}
