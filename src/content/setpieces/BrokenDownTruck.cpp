/*
 * Assembles a stationary lorry as a single kinematic body from a shared mesh set, with a
 * VehicleController that nobody drives and an Indicators component to flash its lamps. The visible
 * parts are children of the truck object, while the collider, body and scripts sit on the truck
 * itself. Each side's lamps form a group that is handed to the controller, which Indicators then
 * refers to.
 */
#include "content/setpieces/BrokenDownTruck.h"
#include "content/city/CityMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"
#include "player/Indicators.h"

namespace {
using namespace CityMeshes;

// The truck's parts, shared by every truck so they draw instanced.
struct Parts {
    MeshPtr cab = Primitives::Box({2.5f, 2.6f, 2.2f});
    MeshPtr windscreen = Primitives::Box({2.3f, 1.0f, 0.05f});
    MeshPtr bonnet = Primitives::Box({2.3f, 0.1f, 1.1f});
    MeshPtr box = Primitives::Box({2.5f, 3.0f, 5.6f});
    MeshPtr chassis = Primitives::Box({2.2f, 0.4f, 8.0f});
    MeshPtr wheel = Primitives::Cylinder(0.55f, 0.4f, 12);
    MeshPtr triangle = Primitives::Cone(0.4f, 0.7f, 3);
    MeshPtr lamp = Primitives::Box({0.25f, 0.2f, 0.1f});
};
// The meshes are made on the first call and kept for the life of the program.
const Parts& TruckParts() {
    static const Parts parts;
    return parts;
}

// Two amber lamps on one side, front and back; shown while the indicator blinks.
GameObject* Lamps(GameObject* truck, const char* name, float x, MaterialPtr amber) {
    // Both lamps hang from one object, so a single SetActive switches the pair. It starts
    // inactive, which keeps the lamps dark until a blink shows them.
    GameObject* side = GameObject::Create(name, truck);
    MeshPtr lamp = TruckParts().lamp;
    Visual("Front", side, lamp, amber, {x, 1.15f, 4.05f})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    Visual("Rear", side, lamp, amber, {x, 0.9f, -4.05f})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    side->SetActive(false);
    return side;
}
} // namespace

GameObject* BuildBrokenDownTruck(GameObject* parent, Vector3 position, float heading, Color paint) {
    static auto box = Mat("TruckBox", Color::Hex(0xe6e6e0), "metal", 0.5f);
    static auto glass = Mat("TruckGlass", Color::Hex(0x1d2a36));
    static auto tyre = Mat("TruckTyre", Color::Hex(0x1b1b1b));
    static auto amber = Mat("HazardLamp", Color::Hex(0xffa01e), "", 1.f, Color::Hex(0xff8a00));
    static auto red = Mat("WarningTriangle", Color::Hex(0xe02020), "", 1.f, Color::Hex(0x601010));

    GameObject* truck = GameObject::Create("BrokenDownTruck", parent);
    truck->SetActive(false); // enabled once its fields are set
    truck->transform().SetLocalPosition(position);
    truck->transform().SetLocalRotation(Heading(heading));
    const Parts& p = TruckParts();
    // Requested on each call, unlike the static materials above, because the paint colour is an
    // argument.
    MaterialPtr bodywork = Mat("TruckPaint", paint);
    Visual("Cab", truck, p.cab, bodywork, {0, 1.9f, 2.9f});
    Visual("Windscreen", truck, p.windscreen, glass, {0, 2.5f, 4.02f});
    // The -55 degree pitch lifts the panel's front edge, so the bonnet stands open.
    Visual("Bonnet", truck, p.bonnet, bodywork, {0, 2.0f, 4.6f}, Quat::Euler(-55, 0, 0));
    Visual("Box", truck, p.box, box, {0, 2.2f, -1.0f});
    Visual("Chassis", truck, p.chassis, tyre, {0, 0.75f, 0});
    // The 90 degree roll lays each cylinder's axis across the truck, and the height equals the
    // 0.55 m radius, so the tyres just touch the ground.
    for (float z : {2.9f, -2.6f})
        for (float x : {-1.1f, 1.1f})
            Visual("Wheel", truck, p.wheel, tyre, {x, 0.55f, z}, Quat::Euler(0, 0, 90));
    // Stands about 5 m behind the tail, outside the truck's collider, so it is only seen and never
    // hit.
    Visual("Triangle", truck, p.triangle, red, {0.6f, 0, -9.f});

    auto* collider = truck->AddComponent<BoxCollider>();
    // Covers 0.2 to 3.6 m in height and -4.0 to 4.2 m in length, one box for cab, load and
    // chassis.
    collider->size = {2.5f, 3.4f, 8.2f};
    collider->center = {0, 1.9f, 0.1f};
    // Kinematic, so a collision does not push the truck out of place.
    truck->AddComponent<Rigidbody>()->isKinematic = true;
    auto* drive = truck->AddComponent<VehicleController>();
    drive->playerControlled = false;
    drive->leftIndicatorLights = Lamps(truck, "LeftIndicators", -1.2f, amber);
    drive->rightIndicatorLights = Lamps(truck, "RightIndicators", 1.2f, amber);
    truck->AddComponent<Indicators>()->activePlayerVehicle = drive;
    truck->SetActive(true);
    return truck;
}
