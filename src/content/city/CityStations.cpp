// "BusStops" and "FuelStations". The map places both on the road's centre
// line with the driving heading; the shelter and the forecourt stand on the
// right-hand sidewalk, facing the road.
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include <string>

namespace CityWorldParts {
namespace {
using namespace CityMeshes;

// Width of the road whose trimmed centre line lies nearest to p. On a tie the earlier road wins,
// since the test is strict, and a layout without roads gives 10 m.
float WidthOfRoadAt(const CityRoadLayout& L, Vector3 p) {
    float best = 1e30f, width = 10.f;
    for (const auto& r : L.roads) {
        float d = RoadGraph::DistanceToPolyline(p, r.line);
        if (d < best) {
            best = d;
            width = r.width;
        }
    }
    return width;
}

// The inverse of FacingDirection: 0 degrees gives +Z and 90 gives +X.
Vector3 HeadingDirection(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::sin(a), 0.f, std::cos(a)};
}

// The kerb point on the right of a pose, at sidewalk height.
Vector3 KerbOnTheRight(const Context& c, const LevelData::Pose& pose) {
    // Half the road's width to the right of the centre line: on a 10 m road the point lies 5 m
    // from the pose. This holds only while the pose sits on the centre line, because the offset is
    // measured from the pose itself.
    Vector3 p = pose.position + CityRoadLayout::RightOf(HeadingDirection(pose.heading)) *
                                    (WidthOfRoadAt(c.layout, pose.position) * 0.5f);
    p.y = kSidewalkHeight;
    return p;
}

// Shelter in its own frame: the open front faces +Z, 4 m wide.
struct ShelterMeshes {
    // Split by material, as each of the three is drawn with a different one. The set is built once
    // and its meshes are shared by every stop.
    MeshPtr frame, glass, sign;
    ShelterMeshes() {
        MeshBuilder f, g, s;
        for (float x : {-1.95f, 1.95f})
            for (float z : {-0.75f, 0.75f})
                AddMesh(f, *Primitives::Box({0.08f, 2.5f, 0.08f}), {x, 1.25f, z});
        // The roof's underside is at 2.56 - 0.06 = 2.5, exactly the top of the corner posts.
        AddMesh(f, *Primitives::Box({4.3f, 0.12f, 1.9f}), {0, 2.56f, 0});
        AddMesh(f, *Primitives::Box({3.f, 0.08f, 0.45f}), {0, 0.48f, -0.45f});
        for (float x : {-1.3f, 1.3f})
            AddMesh(f, *Primitives::Box({0.08f, 0.45f, 0.35f}), {x, 0.22f, -0.45f});
        // Panes close the back and the two sides; none is added at +Z, which keeps the front open.
        AddMesh(g, *Primitives::Box({3.85f, 2.1f, 0.03f}), {0, 1.35f, -0.78f});
        for (float x : {-1.95f, 1.95f})
            AddMesh(g, *Primitives::Box({0.03f, 2.1f, 1.3f}), {x, 1.35f, 0});
        AddMesh(s, *Primitives::Cylinder(0.05f, 2.8f, 6), {2.6f, 0, 1.4f}, Quat::identity,
                Vec3::one, Color::Hex(0x9aa0a6));
        AddMesh(s, *Primitives::Box({0.6f, 0.6f, 0.06f}), {2.6f, 2.65f, 1.4f}, Quat::identity,
                Vec3::one, Color::Hex(0x1565c0));
        // Same centre as the blue panel but 0.01 deeper, so it stands 5 mm proud on both faces and
        // the two surfaces don't coincide.
        AddMesh(s, *Primitives::Box({0.36f, 0.36f, 0.07f}), {2.6f, 2.65f, 1.4f}, Quat::identity,
                Vec3::one, Color::Hex(0xffc107));
        frame = f.Build();
        glass = g.Build();
        sign = s.Build();
    }
};

// From the ground to a little above the sidewalk (the station's origin), so
// the two surfaces never fight.
constexpr float kForecourtHeight = kSidewalkHeight + 0.01f;
// The slab's top is at 0.01 and its bottom at 0.01 - kForecourtHeight = -kSidewalkHeight, which is
// the ground, as the origin is at sidewalk height. With a sidewalk of 0.15, say, the height is
// 0.16, the centre -0.07 and the slab spans -0.15 to 0.01.
constexpr float kForecourtY = 0.01f - kForecourtHeight * 0.5f; // its centre
constexpr float kOnCourt = 0.01f;                              // its top

// Forecourt in its own frame: +X away from the road, +Z along the heading,
// origin on the kerb.
struct StationMeshes {
    // All but the pump are modelled in the station's frame. The pump is modelled round its own
    // origin because it is placed twice.
    MeshPtr canopy, posts, pump, sign, forecourt;
    StationMeshes() {
        MeshBuilder c, p, u, s, f;
        AddBox(f, {4.25f, kForecourtY, 0}, {8.5f, kForecourtHeight, 16.f}, 2.f);
        // Spans x from 2.6 - 4.25 = -1.65 to 6.85, so it reaches past the kerb over the road. The
        // red trim below has its underside at 5.2 - 0.15 = 5.05, which sets the headroom.
        AddMesh(c, *Primitives::Box({8.5f, 0.5f, 11.f}), {2.6f, 5.5f, 0}, Quat::identity, Vec3::one,
                Color::Hex(0xf5f5f5));
        AddMesh(c, *Primitives::Box({8.6f, 0.3f, 11.1f}), {2.6f, 5.2f, 0}, Quat::identity,
                Vec3::one, Color::Hex(0xd32f2f));
        // BuildFuelStations repeats x = 6.2 and z = -4 and 4 for the posts' boxes; change both
        // places together.
        for (float z : {-4.f, 4.f}) AddMesh(p, *Primitives::Cylinder(0.22f, 5.3f, 8), {6.2f, 0, z});
        AddMesh(u, *Primitives::Box({0.6f, 1.6f, 0.9f}), {0, 0.8f, 0}, Quat::identity, Vec3::one,
                Color::Hex(0xeceff1));
        AddMesh(u, *Primitives::Box({0.62f, 0.35f, 0.92f}), {0, 1.45f, 0}, Quat::identity,
                Vec3::one, Color::Hex(0xd32f2f));
        AddMesh(u, *Primitives::Box({0.7f, 0.12f, 1.f}), {0, 0.06f, 0}, Quat::identity, Vec3::one,
                Color::Hex(0x607d8b));
        AddMesh(s, *Primitives::Box({0.5f, 6.5f, 1.8f}), {7.2f, 3.25f, 7.5f}, Quat::identity,
                Vec3::one, Color::Hex(0xd32f2f));
        AddMesh(s, *Primitives::Box({0.55f, 1.2f, 1.5f}), {7.2f, 5.6f, 7.5f}, Quat::identity,
                Vec3::one, Color::Hex(0xffeb3b));
        canopy = c.Build();
        posts = p.Build();
        pump = u.Build();
        sign = s.Build();
        forecourt = f.Build();
    }
};
} // namespace

void BuildBusStops(const Context& c) {
    GameObject* group = Group(c, "BusStops");
    ShelterMeshes m;
    auto metal = Mat("ShelterFrame", Color::Hex(0x546e7a), "metal");
    auto glass = Mat("ShelterGlass", Color(0.65f, 0.8f, 0.9f, 0.4f));
    glass->transparent = true;
    auto paint = Mat("SignPaint", Color::White());
    for (size_t i = 0; i < c.map.busStops.size(); ++i) {
        const auto& pose = c.map.busStops[i];
        Vector3 right = CityRoadLayout::RightOf(HeadingDirection(pose.heading));
        GameObject* stop = GameObject::Create("BusStop_" + std::to_string(i), group);
        // The origin lies 2.4 m behind the kerb. The roof is 1.9 deep, so its front edge stays 2.4
        // - 0.95 = 1.45 m back, and the sign at z = 1.4 stands 1 m from the kerb.
        stop->transform().SetLocalPosition(KerbOnTheRight(c, pose) + right * 2.4f);
        // Turns the shelter's +Z, its open front, back towards the road.
        stop->transform().SetLocalRotation(FacingDirection(-right));
        Visual("Frame", stop, m.frame, metal);
        Visual("Glass", stop, m.glass, glass);
        Visual("Sign", stop, m.sign, paint);
        StandingBox(stop, Vec3::zero, {4.3f, 2.6f, 1.9f});
    }
}

void BuildFuelStations(const Context& c) {
    GameObject* group = Group(c, "FuelStations");
    StationMeshes m;
    auto paint = Mat("StationPaint", Color::White());
    auto steel = Mat("StationSteel", Color::Hex(0xcfd8dc), "metal");
    auto slab = Mat("Forecourt", Color::Hex(0x8f8c86), "concrete");
    for (size_t i = 0; i < c.map.fuelStations.size(); ++i) {
        const auto& pose = c.map.fuelStations[i];
        GameObject* st = GameObject::Create("FuelStation_" + std::to_string(i), group);
        st->transform().SetLocalPosition(KerbOnTheRight(c, pose));
        // Unlike a shelter, a station turns with the driving heading: +Z runs along the road and
        // +X points away from it, as the meshes expect.
        st->transform().SetLocalRotation(Heading(pose.heading));
        // The collider takes the very mesh that is drawn, so the solid top and the visible one are
        // both at kOnCourt.
        Visual("Forecourt", st, m.forecourt, slab)->AddComponent<MeshCollider>()->sharedMesh =
            m.forecourt;
        Visual("Canopy", st, m.canopy, paint);
        GameObject* posts = Visual("Posts", st, m.posts, steel);
        // Both posts share one mesh object, so each gets an empty child to carry its own box. The
        // parent has no offset, which keeps these coordinates in the station's frame.
        for (float z : {-4.f, 4.f}) {
            GameObject* post = GameObject::Create(z < 0 ? "Post_0" : "Post_1", posts);
            StandingBox(post, {6.2f, kOnCourt, z}, {0.45f, 5.3f, 0.45f});
        }
        for (int k = 0; k < 2; ++k) {
            GameObject* pump = Visual("Pump_" + std::to_string(k), st, m.pump, paint,
                                      {1.3f, 0, k == 0 ? -2.2f : 2.2f});
            // The pump object already holds its place on the forecourt, so its box is centred on x
            // = z = 0. The sign's object stays at the station's origin, so its box below has to
            // repeat the offset built into the mesh.
            StandingBox(pump, {0, kOnCourt, 0}, {0.7f, 1.6f, 1.f});
        }
        GameObject* sign = Visual("Sign", st, m.sign, paint);
        StandingBox(sign, {7.2f, kOnCourt, 7.5f}, {0.5f, 6.5f, 1.8f});
    }
}

} // namespace CityWorldParts
