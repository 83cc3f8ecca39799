// "Roads": the asphalt of every road strip and junction square in one mesh,
// lane markings in another (dashed centre lines, edge lines, and at signalled
// junctions stop lines and zebra crossings), kerb stones along every sidewalk
// edge that meets the road, and one static collider per road and per square.
#include "content/Layers.h"
#include "content/city/CityCrossings.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace CityWorldParts {
namespace {
using namespace CityMeshes;

constexpr float kAsphaltTile = 12.f;
constexpr float kLineWidth = 0.15f;
constexpr float kDash = 3.f, kDashGap = 6.f;
// Back from a signalled junction's square: zebra crossing, then the stop line.
using CityCrossings::kZebraFar;
using CityCrossings::kZebraNear;
constexpr float kStopNear = 5.2f, kStopFar = 5.6f;

std::vector<Vector3> AtHeight(std::vector<Vector3> line, float y) {
    for (Vector3& p : line) p.y = y;
    return line;
}

MeshPtr StripMesh(const CityRoadLayout::Road& r) {
    MeshPtr m = Primitives::RoadStrip(
        AtHeight(CityRoadLayout::Resample(r.line, kAsphaltTile), kRoadY), r.width);
    for (size_t i = 0; i < m->vertices.size(); ++i)
        m->uvs[i] = Vector2(m->vertices[i].x, m->vertices[i].z) / kAsphaltTile;
    return m;
}

MeshPtr SquareMesh(const CityRoadLayout::Junction& j) {
    MeshBuilder b;
    AddGroundQuad(b, j.position, j.axis, -j.halfSize, j.halfSize, -j.halfSize, j.halfSize, kRoadY,
                  kAsphaltTile);
    return b.Build();
}

bool EndsAtSquare(const CityRoadLayout& L, int junction) {
    return junction >= 0 && L.junctions[size_t(junction)].hasSquare();
}

bool EndsAtSignal(const CityRoadLayout& L, int junction) {
    return EndsAtSquare(L, junction) && L.junctions[size_t(junction)].signalled();
}

// Centre dashes and edge lines of one road, leaving room for the crossings.
void RoadLines(MeshBuilder& b, const CityRoadLayout& L, const CityRoadLayout::Road& r) {
    float total = 0.f;
    for (size_t i = 1; i < r.line.size(); ++i) total += glm::length(r.line[i] - r.line[i - 1]);
    auto clear = [&](int junction) {
        return EndsAtSignal(L, junction) ? kStopFar + 1.f : EndsAtSquare(L, junction) ? 1.f : 0.f;
    };
    float from = clear(r.startJunction), to = total - clear(r.endJunction);
    float edge = r.width * 0.5f - 0.35f;
    float s = 0.f;
    for (size_t i = 1; i < r.line.size(); ++i) {
        Vector3 a = r.line[i - 1], d = r.line[i] - a;
        float len = glm::length(d);
        if (len <= 0.f) continue;
        d /= len;
        for (float side : {-1.f, 1.f})
            AddGroundQuad(b, a, d, 0.f, len, side * edge - kLineWidth * 0.5f,
                          side * edge + kLineWidth * 0.5f, kMarkingY);
        if (!r.source->oneWay) {
            // Dashes keep their rhythm across the polyline's corners.
            float period = kDash + kDashGap;
            for (float start = std::ceil((s + from) / period) * period - s; start < len;
                 start += period) {
                float a0 = std::max(start, from - s), a1 = std::min({start + kDash, len, to - s});
                if (a1 > a0)
                    AddGroundQuad(b, a, d, a0, a1, -kLineWidth * 0.5f, kLineWidth * 0.5f,
                                  kMarkingY);
            }
        }
        s += len;
    }
}

// Stop line across the arriving lane and a zebra crossing at one approach.
void ApproachLines(MeshBuilder& b, const CityRoadLayout::Approach& a, float width, bool oneWay) {
    float half = width * 0.5f - 0.35f;
    AddGroundQuad(b, a.entry, a.direction, -kStopFar, -kStopNear, oneWay ? -half : 0.f, half,
                  kMarkingY);
    for (float x = -half + 0.25f; x + 0.5f <= half; x += 1.1f)
        AddGroundQuad(b, a.entry, a.direction, -kZebraFar, -kZebraNear, x, x + 0.5f, kMarkingY);
}

// Kerb stones on the sidewalk edges that meet the drivable surface.
MeshPtr KerbMesh(const Context& c) {
    MeshBuilder b;
    const float w = 0.3f, h = kSidewalkHeight + 0.01f;
    for (const auto& area : c.map.walkable) {
        Vector3 ctr = area.centre;
        Vector2 half = area.size * 0.5f;
        struct Edge {
            Vector3 outward;
            float halfExtent, halfLength;
            bool alongX;
        };
        const Edge edges[4] = {{{1, 0, 0}, half.x, half.y, false},
                               {{-1, 0, 0}, half.x, half.y, false},
                               {{0, 0, 1}, half.y, half.x, true},
                               {{0, 0, -1}, half.y, half.x, true}};
        for (const Edge& e : edges) {
            Vector3 mid{ctr.x, 0, ctr.z};
            mid += e.outward * e.halfExtent;
            if (!c.layout.OnDrivable(mid + e.outward * 0.5f)) continue;
            Vector3 centre = mid - e.outward * (w * 0.5f);
            centre.y = h * 0.5f;
            Vector3 size =
                e.alongX ? Vector3(e.halfLength * 2.f, h, w) : Vector3(w, h, e.halfLength * 2.f);
            AddBox(b, centre, size, 2.f, Color(0.92f, 0.92f, 0.9f));
        }
    }
    return b.Build();
}
} // namespace

void BuildRoads(const Context& c) {
    GameObject* roads = Group(c, "Roads", Layers::Road);
    const CityRoadLayout& L = c.layout;
    MeshBuilder surface, lines;
    GameObject* colliders = GameObject::Create("Colliders", roads);
    colliders->layer = Layers::Road;
    auto addCollider = [&](const std::string& name, MeshPtr mesh) {
        GameObject* g = GameObject::Create(name, colliders);
        g->layer = Layers::Road;
        g->AddComponent<MeshCollider>()->sharedMesh = mesh;
        surface.Append(*mesh, Matrix4(1.f));
    };
    for (const auto& r : L.roads) {
        addCollider(r.source->id, StripMesh(r));
        RoadLines(lines, L, r);
    }
    for (const auto& j : L.junctions) {
        if (!j.hasSquare()) continue;
        addCollider(j.source->id, SquareMesh(j));
        if (!j.signalled()) continue;
        for (const auto& a : j.approaches) {
            const auto& road = L.roads[size_t(a.road)];
            // A one-way road's far end is where traffic leaves: no stop line there.
            if (road.source->oneWay && !a.atRoadEnd) continue;
            ApproachLines(lines, a, road.width, road.source->oneWay);
        }
    }
    // Traffic keeps the carriageway half clear of snow.
    auto asphalt = Mat("Asphalt", Color::Hex(0x4a4b50), "asphalt");
    asphalt->SetFloat("_Snow", 0.45f);
    auto paint = Mat("RoadPaint", Color::Hex(0xf2f2ea));
    paint->SetFloat("_Snow", 0.45f);
    // The surface and its paint lie flat on the ground: they cast no shadow
    // anything could show.
    for (GameObject* flat : {Visual("Surface", roads, surface.Build(), asphalt),
                             Visual("Markings", roads, lines.Build(), paint)}) {
        flat->layer = Layers::Road;
        flat->GetComponent<MeshRenderer>()->castShadows = false;
    }
    Visual("Kerbs", roads, KerbMesh(c), Mat("Kerb", Color::Hex(0xc8c8c4), "concrete"))->layer =
        Layers::Road;
}

} // namespace CityWorldParts
