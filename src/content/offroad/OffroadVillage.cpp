// "Village" (houses along the street, its pavements and square, bus
// shelters and villagers), "Farm" (barn, sheds, silo, fences and bales,
// parked farm vehicles) and "FuelStations" (pumps under a canopy beside the
// track).
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "content/models/CharacterModels.h"
#include "content/offroad/OffroadLayout.h"
#include "content/offroad/OffroadLoad.h"
#include "content/offroad/OffroadWorld.h"
#include "content/setpieces/PopupProps.h"
#include "content/setpieces/SeeThrough.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatch.h"
#include "traffic/ThirdPersonCharacter.h"
#include "traffic/VillageStroll.h"

using namespace CityMeshes;
using namespace OffroadLayout;

namespace OffroadParts {
namespace {
// The test is in plan only, so height plays no part, and a point exactly on the radius counts as
// outside. BuildHouses uses it to tell barns from houses.
bool InFarm(Vector3 p) {
    return glm::length(Vector2(p.x, p.z) - kFarm.centre) < kFarm.radius;
}

// A roof ridge along the house's longer side: two sloped quads and gables.
MeshPtr Roof(Vector3 size, float pitch) {
    MeshBuilder b;
    // A square plan counts as running along X.
    bool alongX = size.x >= size.z;
    // Both are half-lengths with the overhang added, 0.4 past the gable walls and 0.5 past the
    // eaves. A 12 by 8 house gives l = 6.4 and w = 4.5.
    float l = (alongX ? size.x : size.z) * 0.5f + 0.4f,
          w = (alongX ? size.z : size.x) * 0.5f + 0.5f;
    // Maps ridge-relative coordinates to the mesh's axes, so the code below is written once for
    // both directions. With y = 0 at the eaves, the ridge lies at y = pitch.
    auto P = [&](float along, float across, float y) {
        return alongX ? Vector3(along, y, across) : Vector3(across, y, along);
    };
    Vector3 r0 = P(-l, 0, pitch), r1 = P(l, 0, pitch);
    for (float s : {-1.f, 1.f}) {
        Vector3 e0 = P(-l, s * w, 0), e1 = P(l, s * w, 0);
        // The corners below run round the opposite way for s = -1 and s = 1, so their order alone
        // cannot tell which side faces out; this direction is passed along with them.
        Vector3 out = alongX ? Vector3(0, 1, s) : Vector3(s, 1, 0);
        b.AddFlatQuad(e0, e1, r1, r0, out);
    }
    for (float s : {-1.f, 1.f}) {
        Vector3 out = alongX ? Vector3(s, 0, 0) : Vector3(0, 0, s);
        // Taking the overhang off again puts the gable in the plane of the wall: x = 6 and z from
        // -4 to 4 for the 12 by 8 house. Its peak stays 0.4 under the ridge, so it does not poke
        // through the slopes.
        b.AddFlatTriangle(P(s * (l - 0.4f), -w + 0.5f, 0), P(s * (l - 0.4f), w - 0.5f, 0),
                          P(s * (l - 0.4f), 0, pitch - 0.4f), out);
    }
    return b.Build();
}

// The counter runs over barns and houses together, so the numbers in the names follow the map's
// block order and a barn also uses up one step of the plaster cycle.
void BuildHouses(const OffroadLoad& load, GameObject* village, GameObject* farm) {
    static const unsigned plaster[] = {0xf1e4c8, 0xe6d3b3, 0xd9c7a7, 0xf4efe4, 0xe7cfb8};
    auto roofTiles = Mat("RoofTiles", Color::Hex(0xa4452c), "brick", 0.6f);
    auto barnRed = Mat("Barn", Color::Hex(0x9b2f25), "wood", 0.4f);
    auto windows = Mat("HouseWalls", Color::White(), "windows");
    windows->textureScale = {1.f / 12.f, 1.f / 24.f}; // 3 m bays, 3 m floors
    int i = 0;
    for (const auto& blk : load.map->blocks) {
        // The base is sunk 0.3 into the land and the walls are made 0.3 taller to match, so the
        // wall top stays at blk.height above the ground at the centre. A 6 m block spans -0.3 to
        // 6. The buried strip hides gaps where the land dips a little along the walls.
        Vector3 base = OnGround(load, blk.centre.x, blk.centre.z, -0.3f);
        // Only the block's centre is tested, so a block lying across the farm's edge becomes
        // wholly barn or wholly house.
        bool barn = InFarm(base);
        // The block's size is a plan size: its y is the extent along world Z, not a height.
        Vector3 size{blk.size.x, blk.height + 0.3f, blk.size.y};
        MeshBuilder walls;
        // The plaster tint goes into the mesh, which lets houses of every colour share the one
        // white window material. Barns stay white here because their material already carries the
        // red.
        AddBox(walls, {0, size.y * 0.5f, 0}, size, 1.f,
               barn ? Color::White() : Color::Hex(plaster[i % 5]));
        GameObject* house =
            Visual((barn ? "Barn_" : "House_") + std::to_string(i), barn ? farm : village,
                   walls.Build(), barn ? barnRed : windows, base);
        house->layer = Layers::Building;
        auto* box = house->AddComponent<BoxCollider>();
        // The object's origin is at the foot of the walls, so the collider is raised by half its
        // height to cover the same box as the mesh.
        box->size = size;
        box->center = {0, size.y * 0.5f, 0};
        SeeThrough::Mark(house);
        // The roof rises 0.45 of the shorter side, 3.6 m on a 12 by 8 house, and sits on the wall
        // top because its own y = 0 is the eaves line.
        Visual("Roof", house, Roof(size, std::min(size.x, size.z) * 0.45f),
               barn ? Mat("BarnRoof", Color::Hex(0x5b5e63), "metal") : roofTiles, {0, size.y, 0});
        ++i;
    }
}

// Pavements and the square at kerb height, as the villagers' surface bake
// takes them; the bus can mount them.
void BuildPavements(const OffroadLoad& load, GameObject* village) {
    MeshBuilder paving;
    // Each slab reaches from -0.5 up to h: its centre is h / 2 - 0.25 and its height h + 0.5.
    // These are fixed heights, not taken from OnGround, so the paving relies on the village land
    // being level near zero.
    const float h = CityWorldParts::kSidewalkHeight;
    for (const auto& a : load.map->walkable)
        AddBox(paving, {a.centre.x, h * 0.5f - 0.25f, a.centre.z}, {a.size.x, h + 0.5f, a.size.y},
               2.f);
    // The same mesh is drawn and collided with, so the visible kerb and the solid one cannot drift
    // apart.
    MeshPtr mesh = paving.Build();
    GameObject* g =
        Visual("Pavements", village, mesh, Mat("Paving", Color::Hex(0xb3aa9a), "concrete"));
    g->AddComponent<MeshCollider>()->sharedMesh = mesh;
}

// Position and heading are relative to the parent: a villager at a shelter turns with the shelter,
// and a walker's body stays at its moving parent's origin.
GameObject* Person(GameObject* parent, const std::string& name, Color shirt, Vector3 at,
                   float heading, bool walks = false, int look = 0) {
    GameObject* p = CharacterModels::Build(name, shirt, parent, walks, look);
    p->transform().SetLocalPosition(at);
    p->transform().SetLocalRotation(Heading(heading));
    return p;
}

void BuildVillagers(const OffroadLoad& load, GameObject* village) {
    static const unsigned shirts[] = {0x2e86c1, 0xc0392b, 0x27ae60, 0xf39c12, 0x8e44ad, 0x16a085};
    const float y = CityWorldParts::kSidewalkHeight;
    // At the shelters and on the square.
    for (size_t s = 0; s < load.map->busStops.size(); ++s) {
        const auto& stop = load.map->busStops[s];
        GameObject* shelter = GameObject::Create("Shelter" + std::to_string(s), village);
        // The shelter stands at pavement height, and its posts, back, sign and waiting villagers
        // are placed in its own frame, so the stop's heading turns them all together.
        shelter->transform().SetLocalPosition({stop.position.x, y, stop.position.z});
        shelter->transform().SetLocalRotation(Heading(stop.heading));
        auto frame = Mat("ShelterFrame", Color::Hex(0x2f4f3a), "wood");
        for (float x : {-1.8f, 1.8f})
            Visual("Post", shelter, Primitives::Box({0.12f, 2.4f, 0.12f}), frame, {x, 1.2f, 0.6f});
        Visual("Back", shelter, Primitives::Box({3.8f, 2.2f, 0.1f}), frame, {0, 1.1f, -0.6f});
        Visual("Roof", shelter, Primitives::Box({4.2f, 0.15f, 1.8f}), frame, {0, 2.45f, 0});
        Visual("Sign", shelter, Primitives::Box({0.6f, 0.6f, 0.06f}),
               Mat("StopSign", Color::Hex(0x1565c0)), {2.4f, 2.6f, 0.6f});
        // The shirts shift by one from stop to stop: shelter 0 takes colours 0 and 1, shelter 1
        // takes 1 and 2. The two stand at x = -0.8 and 0.7.
        for (int k = 0; k < 2; ++k)
            Person(shelter, "Villager", Color::Hex(shirts[(s + size_t(k)) % 6]),
                   {-0.8f + 1.5f * float(k), 0, 0.1f}, 0);
    }
    // Some walk the pavements and the square.
    std::vector<Vector3> round = {
        {-520, y, 126.5f}, {-430, y, 150}, {-340, y, 126.5f}, {-360, y, 113.5f}, {-500, y, 113.5f}};
    // Six walkers share five starting places, so walker 5 starts on top of walker 0. They draw
    // apart because k % 3 differs: speeds of 1.3 and 1.6, pauses of 2 and 4.
    for (int k = 0; k < 6; ++k) {
        GameObject* who = GameObject::Create("Walker" + std::to_string(k), village);
        who->transform().SetLocalPosition(round[size_t(k) % round.size()]);
        who->layer = Layers::Pedestrian;
        // The agent and the scripts sit on the outer object and the model hangs under it, so
        // whatever moves the walker carries the body along.
        Person(who, "Body", Color::Hex(shirts[k % 6]), Vec3::zero, 0, true, k);
        auto* agent = who->AddComponent<NavMeshAgent>();
        agent->speed = 1.3f + 0.15f * float(k % 3);
        auto* stroll = who->AddComponent<VillageStroll>();
        stroll->agent = agent;
        stroll->walker = who->AddComponent<ThirdPersonCharacter>();
        // Each walker's list begins with the place after its start and ends with the start itself.
        // Walker 2 gets places 3, 4, 0, 1, 2, so its first goal is not the spot it already stands
        // on.
        for (size_t j = 0; j < round.size(); ++j)
            stroll->places.push_back(round[(j + size_t(k) + 1) % round.size()]);
        stroll->pause = 2.f + float(k % 3);
    }
}

// The cylinder's axis is upright, as the silo uses it, so wheels are turned 90 degrees about Z to
// lay the axle across the vehicle.
MeshPtr Wheel(float radius, float width) {
    return Primitives::Cylinder(radius, width, 14);
}

// A tractor with a trailer, parked: big rear wheels, a cab, a loaded trailer.
void Tractor(GameObject* parent, Vector3 at, float heading, Color paint) {
    GameObject* t = GameObject::Create("Tractor", parent);
    t->transform().SetLocalPosition(at);
    t->transform().SetLocalRotation(Heading(heading));
    auto body = Mat("TractorPaint", paint, "metal", 0.5f);
    auto tyre = Mat("Tyre", Color::Hex(0x1c1c1c));
    auto glass = Mat("CabGlass", Color(0.2f, 0.3f, 0.35f, 0.6f));
    glass->transparent = true;
    Visual("Bonnet", t, Primitives::Box({1.2f, 1.1f, 2.2f}), body, {0, 1.2f, 1.2f});
    Visual("Cab", t, Primitives::Box({1.6f, 1.6f, 1.5f}), glass, {0, 2.2f, -0.5f});
    Visual("CabRoof", t, Primitives::Box({1.7f, 0.12f, 1.6f}), body, {0, 3.05f, -0.5f});
    // Each wheel's centre is as high as its radius, 0.85 at the rear and 0.5 in front, so both
    // sizes touch y = 0. Change the radius and the height together.
    for (float x : {-1.f, 1.f}) {
        Visual("RearWheel", t, Wheel(0.85f, 0.5f), tyre, {x * 1.05f, 0.85f, -0.6f},
               Quat::Euler(0, 0, 90));
        Visual("FrontWheel", t, Wheel(0.5f, 0.35f), tyre, {x * 0.85f, 0.5f, 1.6f},
               Quat::Euler(0, 0, 90));
    }
    auto bed = Mat("TrailerWood", Color::Hex(0x8a6a45), "wood", 0.5f);
    Visual("Trailer", t, Primitives::Box({2.2f, 0.8f, 4.f}), bed, {0, 1.2f, -4.4f});
    for (float x : {-1.1f, 1.1f})
        Visual("TrailerWheel", t, Wheel(0.45f, 0.3f), tyre, {x, 0.45f, -4.4f},
               Quat::Euler(0, 0, 90));
    // The bales rest on the trailer: its top is at 1.2 + 0.4 = 1.6, and a 0.9 high bale centred at
    // 2.05 starts there. Steps of 1.2 leave 0.1 between bales 1.1 long.
    for (int k = 0; k < 3; ++k)
        Visual("Load", t, Primitives::Box({1.5f, 0.9f, 1.1f}),
               Mat("Hay", Color::Hex(0xe2c15a), "sand", 0.6f), {0, 2.05f, -5.6f + 1.2f * float(k)});
    // One box stands for tractor and trailer together. Its centre lies 1.8 behind the origin
    // because the trailer stretches out that way.
    auto* box = t->AddComponent<BoxCollider>();
    box->size = {2.4f, 3.f, 8.5f};
    box->center = {0, 1.5f, -1.8f};
    t->layer = Layers::Building;
}

void BuildFarm(const OffroadLoad& load, GameObject* farm) {
    Vector3 silo = OnGround(load, -270, -425);
    Visual("Silo", farm, Primitives::Cylinder(3.2f, 14.f, 12),
           Mat("Silo", Color::Hex(0xc9ccd1), "metal"), silo);
    // The cap is lifted by the silo's 14 m height; the two numbers have to change together.
    Visual("SiloCap", farm, Primitives::Cone(3.4f, 2.5f, 12),
           Mat("SiloCap", Color::Hex(0x8e9196), "metal"), silo + Vector3(0, 14, 0));
    Tractor(farm, OnGround(load, -345, -405), 30, Color::Hex(0x2e8b3a));
    Tractor(farm, OnGround(load, -395, -250), 200, Color::Hex(0xc0392b));
    // BuildHouses has already put the barns under this group, so the mark takes them in too.
    StaticBatch::MarkStatic(farm); // parked and built; the props below get knocked over
    using PopupProps::Kind;
    PopupProps::Row(Kind::Fence, farm, OnGround(load, -305, -335), 80, 8, 2.5f);
    PopupProps::Row(Kind::HayBale, farm, OnGround(load, -360, -395), 0, 4, 1.9f);
    PopupProps::Row(Kind::Crate, farm, OnGround(load, -318, -392), 90, 3, 1.5f);
}

void BuildFuelStations(const OffroadLoad& load, GameObject* root) {
    GameObject* group = GameObject::Create("FuelStations", root);
    auto canopy = Mat("Canopy", Color::Hex(0xf0f0f0), "metal");
    auto pumpPaint = Mat("Pump", Color::Hex(0xd32f2f));
    auto sign = Mat("FuelSign", Color::Hex(0xffc107), "", 1.f, Color::Hex(0x604800));
    for (size_t i = 0; i < load.map->fuelStations.size(); ++i) {
        const auto& f = load.map->fuelStations[i];
        GameObject* s = GameObject::Create("FuelStation" + std::to_string(i), group);
        // The land's height is read once, at the station's centre, and everything else is placed
        // in the station's own frame, so the forecourt stays level and turns as one with the
        // heading.
        s->transform().SetLocalPosition(OnGround(load, f.position.x, f.position.z));
        s->transform().SetLocalRotation(Heading(f.heading));
        for (float z : {-2.5f, 2.5f})
            Visual("Pump", s, Primitives::Box({0.7f, 1.7f, 0.5f}), pumpPaint, {-1.2f, 0.85f, z});
        for (float z : {-4.f, 4.f})
            Visual("Pillar", s, Primitives::Box({0.3f, 5.f, 0.3f}), canopy, {-1.2f, 2.5f, z});
        // The canopy spans x from -1.7 to 3.3, covering the pumps at -1.2 and reaching out over
        // the side where a vehicle stands. Its underside at 4.95 overlaps the 5 m pillars
        // slightly, leaving no gap.
        Visual("Roof", s, Primitives::Box({5.f, 0.5f, 10.f}), canopy, {0.8f, 5.2f, 0});
        Visual("Sign", s, Primitives::Box({0.2f, 1.2f, 2.4f}), sign, {-3.5f, 4.f, 0});
    }
    StaticBatch::MarkStatic(group);
}
} // namespace

// The order matters. BuildHouses fills both groups, so it comes before either is marked static,
// and BuildVillagers comes after the village's mark, which leaves the shelters it creates outside
// that mark as well.
void BuildVillageAndFarm(const OffroadLoad& load, GameObject* root) {
    GameObject* village = GameObject::Create("Village", root);
    GameObject* farm = GameObject::Create("Farm", root);
    BuildHouses(load, village, farm);
    BuildPavements(load, village);
    StaticBatch::MarkStatic(village); // the houses and pavements; the villagers walk
    BuildVillagers(load, village);
    BuildFarm(load, farm);
    BuildFuelStations(load, root);
}
} // namespace OffroadParts
