// "Roads": the asphalt of every road and junction square in one mesh, the
// lane markings in another (motorway lane dashes and edge lines, the centre
// dashes of the streets, the edges of the slip roads, "BUS" bays of the
// lay-bys), and one static collider per road and per junction square.
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/highway/HighwayWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"

namespace HighwayWorldParts {
namespace {
using namespace CityMeshes;
using Kind = HighwayLayout::Kind;

constexpr float kLine = 0.18f;
// Slip roads lie a hair above the motorway where they leave it.
constexpr float kSlipLift = 0.012f;

void Line(MeshBuilder& b, const HighwayLayout::Road& r, float at, float dash = 0.f, float gap = 0.f,
          Color colour = Color::White()) {
    AddRibbon(b, r.line, r.loop, at - kLine * 0.5f, at + kLine * 0.5f, kMarkingLift, colour, dash,
              gap);
}

void MotorwayLines(MeshBuilder& b, const HighwayLayout::Road& r) {
    const float laneEdge = HighwayLayout::kMedianHalf + HighwayLayout::kLaneInset;
    for (float side : {1.f, -1.f}) {
        Line(b, r, side * (laneEdge - 0.2f), 0.f, 0.f, Color::Hex(0xf2d36b));
        for (int i = 1; i < r.lanes; ++i)
            Line(b, r, side * (laneEdge + HighwayLayout::kLaneWidth * float(i)), 6.f, 12.f);
        Line(b, r, side * (laneEdge + HighwayLayout::kLaneWidth * float(r.lanes) + 0.2f));
    }
}

MeshPtr Surface(const HighwayLayout::Road& r) {
    MeshBuilder b;
    const float half = HighwayLayout::HalfWidth(r);
    AddRibbon(b, r.line, r.loop, -half, half, r.kind == Kind::Motorway ? 0.f : kSlipLift);
    return b.Build();
}
} // namespace

void BuildRoads(const Context& c) {
    GameObject* roads = Group(c, "Roads", Layers::Road);
    GameObject* colliders = GameObject::Create("Colliders", roads);
    colliders->layer = Layers::Road;
    MeshBuilder surface, lines;
    auto addCollider = [&](const std::string& name, MeshPtr mesh) {
        GameObject* g = GameObject::Create(name, colliders);
        g->layer = Layers::Road;
        g->AddComponent<MeshCollider>()->sharedMesh = mesh;
        surface.Append(*mesh, Matrix4(1.f));
    };
    for (const auto& r : c.layout.roads) {
        addCollider(r.id, Surface(r));
        const float edge = r.width * 0.5f - 0.35f;
        switch (r.kind) {
        case Kind::Motorway:
            MotorwayLines(lines, r);
            break;
        case Kind::Street:
            Line(lines, r, 0.f, 3.f, 6.f);
            Line(lines, r, -edge);
            Line(lines, r, edge);
            break;
        default:
            Line(lines, r, -edge);
            Line(lines, r, edge);
            break;
        }
    }
    for (const auto& j : c.layout.junctions) {
        if (j.halfSize <= 0.f) continue;
        MeshBuilder b;
        AddGroundQuad(b, j.position, Vec3::forward, -j.halfSize, j.halfSize, -j.halfSize,
                      j.halfSize, j.position.y + kSlipLift, 12.f);
        addCollider(j.source->id, b.Build());
    }
    for (const auto& r : c.layout.roads) {
        // Zebra stripes where town streets meet a signalled junction.
        if (r.kind != Kind::Street) continue;
        for (int end = 0; end < 2; ++end) {
            int j = end ? r.endJunction : r.startJunction;
            if (j < 0 || !c.layout.junctions[size_t(j)].signalled()) continue;
            Vector3 at = end ? r.line.back() : r.line.front();
            Vector3 dir = end ? HighwayLayout::Direction(r.line[r.line.size() - 2], at)
                              : HighwayLayout::Direction(r.line[1], at);
            for (float x = -r.width * 0.5f + 0.6f; x + 0.5f <= r.width * 0.5f - 0.4f; x += 1.1f)
                AddGroundQuad(lines, at, dir, -4.f, -1.f, x, x + 0.5f, at.y + kMarkingLift);
        }
    }
    auto asphalt = Mat("Asphalt", Color::Hex(0x55565b), "asphalt", 1.f / 12.f);
    Visual("Surface", roads, surface.Build(), asphalt)->layer = Layers::Road;
    Visual("Markings", roads, lines.Build(), Mat("RoadPaint", Color::Hex(0xf2f2ea)))->layer =
        Layers::Road;
}

} // namespace HighwayWorldParts
