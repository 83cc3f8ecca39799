/*
 * Builds the motorway environment under one root object by running a fixed series of part builders
 * that share a Context of map, layout, ground and root. Everything made before the static marking
 * is batched as still scenery, and the set pieces are added after it so that they stay out of it.
 * The two mesh helpers turn a line of sampled points into flat bands or upright walls, taking
 * their edges from HighwayLayout::Offset. The ground is drawn and made solid from the same height
 * samples. The minimap is filled last, if the root belongs to a scene.
 */
#include "content/highway/HighwayWorld.h"
#include "content/city/CityMeshes.h"
#include "content/highway/HighwayWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatch.h"

namespace HighwayWorldParts {
GameObject* Group(const Context& c, const char* name, int layer) {
    GameObject* g = GameObject::Create(name, c.root);
    g->layer = layer;
    return g;
}

// Each quad gets four vertices of its own, so neighbouring quads share none. The texture
// coordinates are the plain x and z of the point, which lets a pattern run on unbroken from quad
// to quad. A line of fewer than two points adds nothing.
void AddRibbon(MeshBuilder& b, const std::vector<Vector3>& line, bool loop, float a0, float a1,
               float lift, Color colour, float dash, float gap) {
    const size_t n = line.size();
    if (n < 2) return;
    const std::vector<Vector3> left = HighwayLayout::Offset(line, a0, loop),
                               right = HighwayLayout::Offset(line, a1, loop);
    // A loop has one more segment, from the last point back to the first: four points give four
    // segments as a loop and three as an open line. The modulo below relies on this.
    const size_t segments = loop ? n : n - 1;
    const Vector3 up(0, lift, 0);
    auto quad = [&](Vector3 p0, Vector3 p1, Vector3 q1, Vector3 q0) {
        uint32_t i0 = b.AddVertex(p0 + up, Vec3::up, {p0.x, p0.z}, colour);
        uint32_t i1 = b.AddVertex(p1 + up, Vec3::up, {p1.x, p1.z}, colour);
        uint32_t i2 = b.AddVertex(q1 + up, Vec3::up, {q1.x, q1.z}, colour);
        uint32_t i3 = b.AddVertex(q0 + up, Vec3::up, {q0.x, q0.z}, colour);
        b.AddTriangle(i0, i1, i2, Vec3::up);
        b.AddTriangle(i0, i2, i3, Vec3::up);
    };
    float run = 0.f;
    for (size_t i = 0; i < segments; ++i) {
        size_t j = (i + 1) % n;
        float len = glm::length(Vector2(line[j].x - line[i].x, line[j].z - line[i].z));
        if (dash <= 0.f) {
            quad(left[i], left[j], right[j], right[i]);
        } else {
            // Dashes keep their rhythm across the samples.
            const float period = dash + gap;
            // Starts at the period that contains `run`, which may have begun in an earlier
            // segment. With dash 4, gap 8, run 14 and len 10, s starts at 12, so t0 clamps to 0
            // and t1 is (12 + 4 - 14) / 10 = 0.2: the last 2 m of that dash are drawn here. The
            // next start, 24, is left to the next segment.
            for (float s = std::floor(run / period) * period; s < run + len; s += period) {
                float t0 = Mathf::Clamp01((s - run) / len),
                      t1 = Mathf::Clamp01((s + dash - run) / len);
                // A dash that ended before this segment clamps to 0 at both ends and would give an
                // empty quad.
                if (t1 <= t0) continue;
                quad(Vec3::Lerp(left[i], left[j], t0), Vec3::Lerp(left[i], left[j], t1),
                     Vec3::Lerp(right[i], right[j], t1), Vec3::Lerp(right[i], right[j], t0));
            }
        }
        run += len;
    }
}

void AddWall(MeshBuilder& b, const std::vector<Vector3>& line, bool loop, float across, float y0,
             float y1, Color colour) {
    const size_t n = line.size();
    if (n < 2) return;
    const std::vector<Vector3> at = HighwayLayout::Offset(line, across, loop);
    const size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        size_t j = (i + 1) % n;
        // The normal comes from the segment itself, so each wall panel is shaded flat. The same
        // quad is added with both normals to be seen from either side of the road.
        Vector3 side = HighwayLayout::RightOf(line[j] - line[i]);
        Vector3 a = at[i] + Vector3(0, y0, 0), b2 = at[j] + Vector3(0, y0, 0);
        Vector3 c = at[j] + Vector3(0, y1, 0), d = at[i] + Vector3(0, y1, 0);
        b.AddFlatQuad(a, b2, c, d, side, colour);
        b.AddFlatQuad(a, b2, c, d, -side, colour);
    }
}

void BuildGround(const Context& c) {
    const HighwayTerrain& t = c.terrain;
    MeshBuilder b;
    const Color low = Color::Hex(0x6f9a4c), high = Color::Hex(0x8a9a5a), far = Color::Hex(0x5d7f44);
    for (int z = 0; z < t.countZ; ++z)
        for (int x = 0; x < t.countX; ++x) {
            float wx = t.origin.x + float(x) * HighwayTerrain::kCell;
            float wz = t.origin.z + float(z) * HighwayTerrain::kCell;
            // Samples lie row by row along x. The triangle indices below and the collider's copy
            // of the heights depend on this order.
            float h = t.heights[size_t(z) * size_t(t.countX) + size_t(x)];
            const float e = HighwayTerrain::kCell;
            // The slope is measured across both neighbours, two cells apart. Where the ground
            // rises 1 m per cell along x this is (-2, 2e, 0) before normalising, leaning away from
            // the rise.
            Vector3 n =
                glm::normalize(Vector3(t.HeightAt(wx - e, wz) - t.HeightAt(wx + e, wz), 2.f * e,
                                       t.HeightAt(wx, wz - e) - t.HeightAt(wx, wz + e)));
            // The blend is spread over 40 m but `far` takes over above 30 m, so k gets no further
            // than 0.75. At 20 m the colour is halfway between low and high; ground below zero
            // keeps the low colour.
            float k = Mathf::Clamp01(h / 40.f);
            Color col = h > 30.f
                            ? far
                            : Color(Mathf::Lerp(low.r, high.r, k), Mathf::Lerp(low.g, high.g, k),
                                    Mathf::Lerp(low.b, high.b, k));
            b.AddVertex({wx, h, wz}, n, Vector2(wx, wz) / 10.f, col);
        }
    for (int z = 0; z + 1 < t.countZ; ++z)
        for (int x = 0; x + 1 < t.countX; ++x) {
            // Corner index of the cell; the next row lies w further on. With countX 5, the cell at
            // x 1, z 2 has corners 11, 12, 17 and 16.
            uint32_t i = uint32_t(z * t.countX + x);
            uint32_t w = uint32_t(t.countX);
            b.AddTriangle(i, i + 1, i + w + 1, Vec3::up);
            b.AddTriangle(i, i + w + 1, i + w, Vec3::up);
        }
    using namespace CityMeshes;
    GameObject* ground = Visual("Ground", c.root, b.Build(), Mat("Grass", Color::White(), "grass"));
    GameObject* body = GameObject::Create("Collider", ground);
    // The drawn vertices already include the origin, while the collider gets bare heights and a
    // size, so its object has to be moved there to match the picture.
    body->transform().SetLocalPosition(t.origin);
    auto* field = body->AddComponent<TerrainCollider>();
    field->heights = t.heights;
    field->resolutionX = t.countX;
    field->resolutionZ = t.countZ;
    field->size = t.size();
}
} // namespace HighwayWorldParts

GameObject* BuildHighwayWorld(const LevelData::Map& map, const HighwayLayout& layout,
                              const HighwayTerrain& terrain, GameObject* parent) {
    using namespace HighwayWorldParts;
    GameObject* root = GameObject::Create("Environment", parent);
    // Holds references to the arguments, so a builder must not keep it beyond this call.
    Context c{map, layout, terrain, root};
    BuildGround(c);
    BuildRoads(c);
    BuildBridges(c);
    BuildGuardRails(c);
    BuildLamps(c);
    BuildSigns(c);
    BuildTrees(c);
    BuildTown(c);
    BuildLayBys(c);
    BuildServiceArea(c);
    BuildSignalPosts(c);
    StaticBatch::MarkStatic(root); // all of it so far stands still; the set pieces move
    BuildSetPieces(c);
    // Without a scene the world is still built and returned; only the minimap is left unfilled.
    if (Scene* scene = root->scene())
        FillHighwayMinimap(map, layout, scene->GetOrAddSystem<MinimapWorld>());
    else
        Log::Warning("BuildHighwayWorld: no scene to hold the minimap world");
    return root;
}
