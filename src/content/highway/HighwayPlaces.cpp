// "Town", "LayBys", "ServiceArea" and "SignalPosts": the town's buildings
// and sidewalks, a raised platform with a shelter and a bus-stop sign beside
// the middle of each lay-by, the service area's forecourt, canopy, pumps,
// shop and car park on the right of its road, and a signal post on the near
// right of every road arriving at a signalled junction (three lamp objects
// "Red", "Yellow", "Green" under SignalPosts/<junction>/<road>).
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityRoadLayout.h"
#include "content/city/CityWorldParts.h"
#include "content/highway/HighwayWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include <algorithm>

namespace HighwayWorldParts {
namespace {
using namespace CityMeshes;
using Kind = HighwayLayout::Kind;

// Must equal the kerb height in HighwayLoad.cpp, where the walkable surface is raised by the same
// amount.
constexpr float kKerb = 0.15f;

// The middle sample of a side road and its direction.
void Middle(const HighwayLayout::Road& r, Vector3* at, Vector3* dir) {
    // Meant for lines made by SideRoad, which have 19 or 41 samples, so both neighbours exist and
    // the middle is the sample nearest the map's place.
    size_t m = r.line.size() / 2;
    *at = r.line[m];
    *dir = HighwayLayout::Direction(r.line[m - 1], r.line[m + 1]);
}

// Centre and size are in the object's own frame, so the box follows the object's position and
// rotation. Several can be added to one object.
void Solid(GameObject* g, Vector3 centre, Vector3 size) {
    auto* box = g->AddComponent<BoxCollider>();
    box->center = centre;
    box->size = size;
}

// A shelter in its own frame: open towards +Z (the road), 5 m wide.
void Shelter(MeshBuilder& frame, MeshBuilder& glass, MeshBuilder& sign, Vector3 at, Quaternion q) {
    // Turns the offset and the box by the same rotation, so parts given in the shelter's frame
    // stay together whichever way the road runs.
    auto put = [&](MeshBuilder& b, Vector3 local, Vector3 size, Color c = Color::White()) {
        AddBox(b, at + q * local, size, 1.f, c, q);
    };
    for (float x : {-2.4f, 2.4f}) put(frame, {x, 1.3f, -0.6f}, {0.1f, 2.6f, 0.1f});
    put(frame, {0, 2.65f, -0.2f}, {5.2f, 0.12f, 1.9f}, Color::Hex(0x37474f));
    put(frame, {0, 0.5f, -0.8f}, {4.f, 0.08f, 0.4f});
    put(glass, {0, 1.4f, -1.05f}, {4.8f, 2.2f, 0.04f});
    put(sign, {3.3f, 1.5f, 0.6f}, {0.08f, 3.f, 0.08f}, Color::Hex(0x9aa0a6));
    put(sign, {3.3f, 2.9f, 0.6f}, {0.7f, 0.7f, 0.07f}, Color::Hex(0x1565c0));
    put(sign, {3.3f, 2.9f, 0.56f}, {0.4f, 0.4f, 0.07f}, Color::Hex(0xffc107));
}
} // namespace

void BuildTown(const Context& c) {
    GameObject* town = Group(c, "Town");
    // The building code takes a city road layout; the town has its roads from the highway layout,
    // so an empty one is passed.
    const CityRoadLayout noRoads;
    CityWorldParts::BuildBuildings({c.map, noRoads, town});
    MeshBuilder walks, kerbs;
    for (const auto& r : c.layout.roads) {
        if (r.kind != Kind::Street) continue;
        const float h = r.width * 0.5f;
        for (float side : {-1.f, 1.f}) {
            // Keeps a below b on both sides. For a 10 m street the right sidewalk spans 5 to 9 and
            // the left one -9 to -5.
            float a = side > 0 ? h : -h - 4.f, b = side > 0 ? h + 4.f : -h;
            // Street lines were already cut at the junction squares, so the sidewalks and kerbs
            // stop there too and leave the crossing open.
            AddRibbon(walks, r.line, false, a, b, kKerb);
            AddWall(kerbs, r.line, false, side * h, 0.f, kKerb, Color::Hex(0xc8c8c4));
        }
    }
    MeshPtr paving = walks.Build();
    GameObject* p =
        Visual("Sidewalks", town, paving, Mat("Paving", Color::Hex(0xb9b4aa), "concrete", 0.5f));
    // The collider uses the mesh that is drawn, so the surface underfoot matches the paving.
    p->AddComponent<MeshCollider>()->sharedMesh = paving;
    Visual("Kerbs", town, kerbs.Build(), Mat("Kerb", Color::White(), "concrete"));
}

void BuildLayBys(const Context& c) {
    GameObject* group = Group(c, "LayBys");
    // Shared by all lay-bys, whose points are in world space, so the whole group ends up as one
    // mesh per material.
    MeshBuilder frame, glass, sign, platform, bays;
    for (const auto& r : c.layout.roads) {
        if (r.kind != Kind::LayBy) continue;
        Vector3 at, dir;
        Middle(r, &at, &dir);
        // The platform goes on the right, the side away from the motorway, since SideRoad shifts
        // the lay-by to the right of its lane.
        Vector3 right = HighwayLayout::RightOf(dir);
        // The platform along the flat stretch, a kerb's height up.
        std::vector<Vector3> flat(r.line.begin() + long(r.line.size() / 2 - 3),
                                  r.line.begin() + long(r.line.size() / 2 + 4));
        // The flat part is 7 samples, three either side of the middle. That reaches 24 m at most
        // by step count, within the 28 m of full offset, so the platform does not bend into the
        // tapers.
        AddRibbon(platform, flat, false, r.width * 0.5f, r.width * 0.5f + 3.5f, kKerb);
        AddWall(platform, flat, false, r.width * 0.5f, 0.f, kKerb, Color::Hex(0xc8c8c4));
        AddRibbon(bays, flat, false, -r.width * 0.5f + 0.4f, r.width * 0.5f - 0.4f,
                  kMarkingLift * 0.5f, Color::Hex(0xf2d36b), 1.2f, 1.2f);
        // Stands 2.4 m in from the platform's edge and faces back to the road. Its rear glass is
        // about 1.07 m further out, at 3.47 m, just inside the platform's 3.5 m. The kerb height
        // lifts it onto the platform.
        Shelter(frame, glass, sign, at + right * (r.width * 0.5f + 2.4f) + Vector3(0, kKerb, 0),
                FacingDirection(-right));
    }
    MeshPtr plat = platform.Build();
    GameObject* p =
        Visual("Platforms", group, plat, Mat("Platform", Color::Hex(0xb9b4aa), "concrete", 0.5f));
    p->AddComponent<MeshCollider>()->sharedMesh = plat;
    Visual("BayPaint", group, bays.Build(), Mat("BayPaint", Color::White()));
    Visual("Shelters", group, frame.Build(), Mat("ShelterFrame", Color::Hex(0x78909c), "metal"));
    auto clear = Mat("ShelterGlass", Color(0.65f, 0.8f, 0.9f, 0.4f));
    clear->transparent = true;
    Visual("Glass", group, glass.Build(), clear);
    Visual("StopSigns", group, sign.Build(), Mat("StopSign", Color::White()));
}

void BuildServiceArea(const Context& c) {
    GameObject* group = Group(c, "ServiceArea", Layers::Building);
    for (const auto& r : c.layout.roads) {
        if (r.kind != Kind::Service) continue;
        Vector3 at, dir;
        Middle(r, &at, &dir);
        GameObject* site = GameObject::Create(r.id, group);
        site->layer = Layers::Building;
        // Everything below is in the site's frame, with the origin on the road's centre line at
        // its middle sample, +Z along the road and w the distance to its edge.
        site->transform().SetLocalPosition(at);
        site->transform().SetLocalRotation(FacingDirection(dir)); // +X away from the road
        MeshBuilder court, canopy, pumps, shop, roof;
        const float w = r.width * 0.5f;
        // Forecourt and car park: a slab beside the road, level with it.
        AddBox(court, {w + 22.f, -0.2f, 0}, {44.f, 0.4f, 120.f}, 3.f, Color::Hex(0x6d6e72));
        // Steps from -50 to -20 by 3 give 11 painted lines, so ten bays of 3 m. The values are
        // whole numbers that a float holds exactly, so the last line is not lost to rounding.
        for (float z = -50.f; z <= -20.f; z += 3.f)
            AddBox(court, {w + 30.f, 0.01f, z}, {9.f, 0.02f, 0.15f}, 1.f, Color::White());
        AddBox(canopy, {w + 7.f, 6.f, 8.f}, {12.f, 0.6f, 26.f}, 2.f, Color::Hex(0xf5f5f5));
        // Slightly wider than the white roof, by 5 cm a side, so the green band stands out instead
        // of sharing a face with it.
        AddBox(canopy, {w + 7.f, 5.6f, 8.f}, {12.1f, 0.3f, 26.1f}, 2.f, Color::Hex(0x2e7d32));
        for (float x : {w + 3.f, w + 11.f})
            for (float z : {-3.f, 19.f}) {
                AddBox(canopy, {x, 2.9f, z}, {0.45f, 5.8f, 0.45f}, 1.f, Color::Hex(0xcfd8dc));
                // The columns are solid as well as drawn, so a bus cannot pass through them. They
                // stand inside the canopy's outline, which spans w + 1 to w + 13 and z -5 to 21.
                Solid(site, {x, 2.9f, z}, {0.45f, 5.6f, 0.45f});
            }
        for (float x : {w + 4.5f, w + 9.5f})
            for (float z : {2.f, 14.f}) {
                AddBox(pumps, {x, 0.9f, z}, {0.7f, 1.8f, 1.1f}, 1.f, Color::Hex(0xeceff1));
                // Two centimetres larger than the pump in plan, so the faces do not flicker
                // against each other.
                AddBox(pumps, {x, 1.6f, z}, {0.72f, 0.4f, 1.12f}, 1.f, Color::Hex(0x2e7d32));
                AddBox(pumps, {x, 0.08f, z}, {1.2f, 0.16f, 3.f}, 1.f, Color::Hex(0x90a4ae));
                // Covers the pump with a small margin; the low island under it gets no collider
                // here.
                Solid(site, {x, 0.9f, z}, {0.8f, 1.8f, 1.2f});
            }
        AddBox(shop, {w + 34.f, 2.5f, 26.f}, {14.f, 5.f, 30.f}, 1.f, Color::Hex(0xe8dcc8));
        AddBox(roof, {w + 34.f, 5.2f, 26.f}, {15.f, 0.5f, 31.f}, 2.f, Color::Hex(0x2e7d32));
        AddBox(roof, {w + 26.5f, 3.2f, 26.f}, {0.3f, 1.4f, 20.f}, 1.f, Color::Hex(0x263238));
        // Matches the shop's walls, whose front is at w + 27. The walkable forecourt made in
        // HighwayLoad.cpp ends at w + 26, so moving the shop means changing that strip too.
        Solid(site, {w + 34.f, 2.5f, 26.f}, {14.f, 5.f, 30.f});
        // The tall sign seen from the motorway.
        AddBox(roof, {-w - 6.f, 6.f, -40.f}, {0.6f, 12.f, 0.6f}, 1.f, Color::Hex(0x9aa3ab));
        // Negative X is the motorway's side of the road, and the panel is thin in X, so its broad
        // faces look across the road.
        AddBox(roof, {-w - 6.f, 12.f, -40.f}, {0.5f, 3.f, 4.f}, 1.f, Color::Hex(0x2e7d32));
        AddBox(shop, {-w - 6.3f, 12.f, -40.f}, {0.05f, 1.6f, 1.2f}, 1.f, Color::Hex(0xffeb3b));
        // Built once and used for both drawing and collision, so vehicles rest on the slab that is
        // seen. Its top is at local height 0, level with the road.
        MeshPtr slab = court.Build();
        Visual("Forecourt", site, slab, Mat("Forecourt", Color::White(), "concrete", 0.33f))
            ->AddComponent<MeshCollider>()
            ->sharedMesh = slab;
        Visual("Canopy", site, canopy.Build(), Mat("Canopy", Color::White()));
        Visual("Pumps", site, pumps.Build(), Mat("Pump", Color::White()));
        Visual("Shop", site, shop.Build(), Mat("Shop", Color::White(), "brick", 0.25f));
        Visual("Roof", site, roof.Build(), Mat("ShopRoof", Color::White()));
    }
}

void BuildSignalPosts(const Context& c) {
    GameObject* group = Group(c, "SignalPosts");
    // The meshes and materials are made once here and shared by the posts of all junctions.
    MeshPtr post = Primitives::Cylinder(0.09f, 4.f, 8), head = Primitives::Box({0.45f, 1.2f, 0.3f});
    MeshPtr lamp = Primitives::Sphere(0.13f, 8);
    auto metal = Mat("SignalMetal", Color::Hex(0x37474f), "metal");
    auto housing = Mat("SignalHousing", Color::Hex(0x263238));
    auto glow = [](const char* name, unsigned rgb) {
        auto m = Mat(name, Color::Hex(rgb));
        // An unlit lamp shows its full colour whatever the light, so it reads as glowing at night
        // or in shade.
        m->unlit = true;
        return m;
    };
    // The order matters: the index below sets both a lamp's height on the post and which one
    // starts lit.
    const std::pair<const char*, MaterialPtr> lamps[3] = {
        {"Red", glow("SignalRed", 0xff2a1a)},
        {"Yellow", glow("SignalYellow", 0xffc21a)},
        {"Green", glow("SignalGreen", 0x2aff6a)}};
    for (const auto& j : c.layout.junctions) {
        // Passing signalled() means the source is set and has at least one phase, which the lines
        // below rely on when they read the id and the first phase.
        if (!j.signalled() || j.halfSize <= 0.f) continue;
        GameObject* jg = GameObject::Create(j.source->id, group);
        const auto& first = j.source->phases.front();
        for (const auto& a : j.approaches) {
            const auto& road = c.layout.roads[size_t(a.road)];
            if (road.oneWay() && !a.atRoadEnd) continue; // traffic only leaves here
            // Steps 1.5 m back from the square and 0.9 m beyond the road's edge: on a 10 m street
            // the post stands 5.9 m right of the centre line.
            Vector3 p = a.entry - a.direction * 1.5f +
                        HighwayLayout::RightOf(a.direction) * (road.width * 0.5f + 0.9f);
            // Turned against the direction of travel so that the lamps face the arriving traffic.
            GameObject* pg = Visual(road.id, jg, post, metal, p, FacingDirection(-a.direction));
            Visual("Head", pg, head, housing, {0, 3.6f, 0});
            // The first phase lists the ids of the roads that have green, so those start on green
            // and the others on red.
            bool green = std::find(first.begin(), first.end(), road.id) != first.end();
            for (int k = 0; k < 3; ++k) {
                // Red sits at 3.98 m, yellow at 3.6 and green at 3.22. The 0.16 m forward puts the
                // lamp's centre just past the housing's front face at 0.15.
                GameObject* lg = Visual(lamps[k].first, pg, lamp, lamps[k].second,
                                        {0, 3.6f + 0.38f * float(1 - k), 0.16f});
                // Leaves one lamp active per post; yellow starts off.
                lg->SetActive(k == (green ? 2 : 0));
            }
        }
    }
}

} // namespace HighwayWorldParts
