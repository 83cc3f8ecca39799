#include "content/traffic/TrafficCars.h"
#include "content/ChildRole.h"
#include "content/Layers.h"
#include "content/audio/SoundBank.h"
#include "content/models/CarModels.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "traffic/AIVehicle.h"
#include "traffic/CarLamps.h"
#include "traffic/DespawnWhenFar.h"
#include "traffic/PoliceSirenScript.h"
#include "traffic/PoliceSirenWithMaterial.h"
#include "traffic/TrafficCollision.h"
#include "traffic/VehicleControl.h"
#include <algorithm>

namespace {
struct CarKind {
    const char* name;
    unsigned paint;
    CarModels::Shape shape;
    Vector3 size;       // width, height, length
    float forwardSpeed; // cruise throttle x 50
    bool police = false;
    bool taxi = false;
};

const CarKind kKinds[] = {
    {"Saloon", 0x3b6fb6, CarModels::Shape::Saloon, {1.8f, 1.45f, 4.3f}, 40.f},
    {"Hatchback", 0xc0392b, CarModels::Shape::Hatchback, {1.75f, 1.45f, 3.9f}, 42.f},
    {"Van", 0xe8e8e8, CarModels::Shape::Van, {2.0f, 2.2f, 5.0f}, 36.f},
    {"Taxi", 0xf4c20d, CarModels::Shape::Saloon, {1.8f, 1.45f, 4.4f}, 40.f, false, true},
    {"Police", 0x1c2a3a, CarModels::Shape::Saloon, {1.85f, 1.5f, 4.6f}, 42.f, true},
    {"Truck", 0x6d4c41, CarModels::Shape::Truck, {2.4f, 3.0f, 7.5f}, 32.f},
};

// Root sits 0.5 above the ground (where the spawner places it).
constexpr float kRideHeight = 0.5f;

MaterialPtr Paint(const std::string& name, Color c, bool unlit = false) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->unlit = unlit;
    return m;
}

GameObject* Box(GameObject* parent, const std::string& name, Vector3 size, Vector3 at,
                MaterialPtr m) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Box(size);
    r->material = std::move(m);
    return g;
}

BoxCollider* Volume(GameObject* parent, const char* name, const char* tag, Vector3 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->tag = tag;
    g->layer = Layers::Traffic;
    auto* c = g->AddComponent<BoxCollider>();
    c->isTrigger = true;
    c->size = size;
    c->center = {0, size.y * 0.5f - kRideHeight, 0};
    return c;
}

// A glowing lamp whose alpha the siren fades; it starts dark.
MaterialPtr Lamp(const std::string& name, unsigned rgb) {
    MaterialPtr m = Paint(name, Color::Hex(rgb), true);
    m->emission = Color(m->color.r * 0.6f, m->color.g * 0.6f, m->color.b * 0.6f);
    m->color.a = 0.f;
    m->transparent = true;
    return m;
}

Light* BarLight(GameObject* bar, const char* name, unsigned rgb, float x) {
    GameObject* g = GameObject::Create(name, bar);
    g->transform().SetLocalPosition({x, 0.3f, 0});
    auto* l = g->AddComponent<Light>();
    l->type = Light::Type::Point;
    l->color = Color::Hex(rgb);
    l->intensity = 2.5f;
    l->range = 9.f;
    return l;
}

// The police light bar on the roof: a dark base with two red lamps (left) and
// two blue lamps (right) strobing on their materials, one red and one blue
// point light flashed in turn, all on from the start; and a looping "Siren"
// source left stopped (the mixer has no distance fall-off yet, so a siren on
// every police car would be heard city-wide).
void PoliceLightBar(GameObject* body, float roof) {
    GameObject* bar = GameObject::Create("LightBar", body);
    bar->transform().SetLocalPosition({0, roof + 0.04f, -0.15f});
    Box(bar, "Base", {0.95f, 0.08f, 0.28f}, {0, 0, 0}, Paint("LightBarBase", Color::Hex(0x202020)));
    auto* strobe = bar->AddComponent<PoliceSirenWithMaterial>();
    for (int i = 0; i < 2; ++i) {
        float x = 0.15f + 0.2f * float(i);
        strobe->redLights.push_back(Box(bar, "RedLamp_" + std::to_string(i), {0.18f, 0.14f, 0.26f},
                                        {-x, 0.1f, 0}, Lamp("SirenRed", 0xff1a1a))
                                        ->GetComponent<MeshRenderer>());
        strobe->blueLights.push_back(Box(bar, "BlueLamp_" + std::to_string(i),
                                         {0.18f, 0.14f, 0.26f}, {x, 0.1f, 0},
                                         Lamp("SirenBlue", 0x2a5cff))
                                         ->GetComponent<MeshRenderer>());
    }
    strobe->SetSiren(true);
    auto* flash = bar->AddComponent<PoliceSirenScript>();
    flash->redLights.push_back(Ref<Light>(BarLight(bar, "RedLight", 0xff2020, -0.3f)));
    flash->blueLights.push_back(Ref<Light>(BarLight(bar, "BlueLight", 0x3060ff, 0.3f)));
    AudioSource* siren = SoundBank::Source(bar, "Siren", "siren", true);
    siren->spatialBlend = 1.f;
    siren->minDistance = 12.f; // a siren carries: heard blocks away
    siren->maxDistance = 400.f;
    siren->volume = 0.5f;
}

GameObject* BuildCar(const CarKind& k, GameObject* parent) {
    const Vector3 s = k.size;
    GameObject* car = GameObject::Create(k.name, parent);
    car->tag = "TrafficVehicle";
    car->layer = Layers::Traffic;
    auto* rb = car->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    rb->mass = 1200.f * s.z / 4.3f;
    rb->drag = 0.01f;
    auto* hull = car->AddComponent<BoxCollider>();
    hull->size = s;
    hull->center = {0, s.y * 0.5f - kRideHeight, 0};

    // 0: the body: the kind's model, standing on the ground.
    GameObject* body = CarModels::Build("Body", k.shape, s, Color::Hex(k.paint), car);
    body->transform().SetLocalPosition({0, -kRideHeight, 0});
    if (k.taxi)
        Box(body, "TaxiSign", {0.5f, 0.18f, 0.25f}, {0, s.y + 0.09f, -0.15f},
            Paint("TaxiSign", Color::Hex(0xffffff), true));
    if (k.police) PoliceLightBar(body, s.y);

    // What a crash with the player's bus shows: a warning marker over the roof.
    GameObject* marker =
        AtRole(Box(car, "HitMarker", {0.6f, 0.6f, 0.1f}, {0, s.y + 0.2f - kRideHeight, 0},
                   Paint("HitMarker", Color::Hex(0xff6d00), true)),
               TrafficCarChild::CrashMarker);
    marker->SetActive(false);

    // 2: the probe origin, just ahead of the car's own volumes.
    GameObject* probe = GameObject::Create("RaycastPoint", car);
    probe->transform().SetLocalPosition({0, 0.3f, s.z * 0.5f + 0.7f});

    // 3: headlights, on while the player's bus is close.
    GameObject* lights = GameObject::Create("Headlight", car);
    auto lamp = Paint("Headlamp", Color::Hex(0xfff6c0), true);
    for (float x : {-(s.x * 0.5f - 0.28f), s.x * 0.5f - 0.28f})
        Box(lights, x < 0 ? "Left" : "Right", {0.3f, 0.15f, 0.05f}, {x, 0.2f, s.z * 0.5f + 0.03f},
            lamp);
    lights->SetActive(false);

    // 4: the trigger volume the bus and clearing zones react to. The
    // spawner's clearance check looks for the hull (on the tagged root).
    Volume(car, "IaCar", "IaCar", {s.x + 0.6f, s.y, s.z + 0.8f});

    // 5: its engine, heard in passing (with the Doppler of its speed).
    AudioSource* hum = SoundBank::Source(car, "EngineHum", "engine_loop", true);
    hum->spatialBlend = 1.f;
    hum->minDistance = 4.f;
    hum->maxDistance = 120.f;
    hum->volume = 0.3f;
    hum->pitch = std::clamp(8.f / (s.x * s.z), 0.6f, 1.3f); // small cars run higher
    hum->playOnAwake = true;
    hum->Play();

    auto* ai = car->AddComponent<AIVehicle>();
    ai->vehicleStatus = VehicleStatus::AI;
    ai->forwardSpeed = k.forwardSpeed;
    ai->steerSpeed = 1.f;
    ai->raycastPoint = Ref<Transform>(&probe->transform());
    ai->layerMask = LayerMask::Layer(Layers::Traffic) | LayerMask::Layer(Layers::Player) |
                    LayerMask::Layer(Layers::Pedestrian);
    ai->Headlight = Ref<GameObject>(lights);
    auto* drive = car->AddComponent<VehicleControl>();
    drive->wheelbase = s.z * 0.6f;
    auto* lamps = car->AddComponent<CarLamps>();
    auto child = [&](const char* name) { return Ref<GameObject>(body->FindChild(name)); };
    lamps->headlamps = child("NightLights");
    lamps->brakeLamps = child("BrakeLamps");
    lamps->reverseLamps = child("ReverseLamps");
    lamps->indicatorLeft = child("IndicatorLeft");
    lamps->indicatorRight = child("IndicatorRight");
    auto* despawn = car->AddComponent<DespawnWhenFar>();
    // Cars are placed 200-250 units out, so they must outlive that distance.
    despawn->clearDistance = 300.f;
    despawn->myRoot = Ref<GameObject>(car);
    despawn->myBody = body->GetComponentInChildren<MeshRenderer>(true);
    car->AddComponent<TrafficCollision>();
    return car;
}
} // namespace

std::vector<Ref<GameObject>> BuildTrafficCars(GameObject* parent) {
    std::vector<Ref<GameObject>> out;
    for (const CarKind& k : kKinds) out.push_back(Ref<GameObject>(BuildCar(k, parent)));
    return out;
}
