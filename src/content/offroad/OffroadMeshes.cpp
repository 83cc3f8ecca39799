/*
 * Turns a finished terrain into drawable meshes. The ground is cut into chunks whose vertices are
 * coloured by surface, slope and height; the tracks become strips draped over that ground; the
 * river becomes a strip along its centre curve. The three builders only read the terrain and share
 * no other state, so they can run in any order.
 */
#include "content/offroad/OffroadMeshes.h"
#include "content/offroad/OffroadLayout.h"
#include "platform/render/MeshBuilder.h"
#include <cmath>

using namespace OffroadLayout;

namespace {
Color Mix(Color a, Color b, float t) {
    return Color(Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t), 1.f);
}

// A cheap repeatable wobble in 0..1 for colour variation.
float Wobble(float x, float z) {
    return 0.5f + 0.25f * std::sin(x * 0.13f + std::sin(z * 0.07f) * 2.f) +
           0.25f * std::sin(z * 0.11f + x * 0.031f);
}

const Color kGrass = Color::Hex(0x6a9a45), kGrassDry = Color::Hex(0x8fa552);
const Color kVerge = Color::Hex(0x7d8a48);

Color GroundColour(const OffroadTerrain& t, Surface s, Vector3 p, Vector3 n) {
    float w = Wobble(p.x, p.z);
    Color c;
    switch (s) {
    case Surface::Field: {
        // Meadow is the fallback when no rectangle holds the point. The loop doesn't stop at a
        // hit, so where fields overlap the later entry wins.
        int crop = 2;
        for (const Field& f : Fields())
            if (std::abs(p.x - f.centre.x) < f.size.x * 0.5f &&
                std::abs(p.z - f.centre.y) < f.size.y * 0.5f)
                crop = f.crop;
        // Bands 4 m wide: x = 0 is light, 4 dark, 8 light again. The abs keeps fmod from going
        // negative for x below zero.
        bool row = std::fmod(std::abs(p.x), 8.f) < 4.f;
        c = crop == 0   ? Mix(Color::Hex(0xd9b94e), Color::Hex(0xc9a23c), row ? 0.f : 1.f)
            : crop == 1 ? Mix(Color::Hex(0x7a5a3a), Color::Hex(0x5e442c), row ? 0.f : 1.f)
                        : Mix(Color::Hex(0x7fb04a), kGrass, w);
        break;
    }
    case Surface::Mud:
        c = Mix(Color::Hex(0x5c4a33), Color::Hex(0x4a3b29), w);
        break;
    case Surface::Water:
        c = Color::Hex(0x4b4230);
        break;
    case Surface::Rock:
        c = Mix(Color::Hex(0x8a8780), Color::Hex(0x6e6a62), w);
        break;
    case Surface::Gravel:
    case Surface::Dirt:
        c = Color::Hex(0x8b7356);
        break;
    default:
        c = Mix(kGrass, kGrassDry, w * 0.8f);
        break;
    }
    // Snow on the summit, bare rock on steep slopes.
    float slope = 1.f - n.y;
    // Rock starts to show at slope 0.12, a tilt of about 28 degrees, and covers fully at 0.32,
    // about 47 degrees.
    if (s != Surface::Water && slope > 0.12f)
        c = Mix(c, Color::Hex(0x7c776c), Mathf::Clamp01((slope - 0.12f) * 5.f));
    // Mixed in last, so snow also covers the rock: none at 88 m, half at 93 m, full from 98 m.
    if (p.y > 88.f) c = Mix(c, Color::Hex(0xf2f4f7), Mathf::Clamp01((p.y - 88.f) / 10.f));
    (void)t;
    return c;
}
} // namespace

namespace OffroadMeshes {

std::vector<MeshPtr> Ground(const OffroadTerrain& t) {
    const HeightField& f = t.field;
    std::vector<MeshPtr> chunks;
    // With 385 samples a side this is 384 / 4 = 96 cells. The last chunk of a row or column runs
    // to the field's end, taking up any remainder. Neighbouring chunks both hold the samples on
    // their common border, so no gap opens between them.
    int cells = (f.resolutionX - 1) / kChunks;
    for (int cz = 0; cz < kChunks; ++cz)
        for (int cx = 0; cx < kChunks; ++cx) {
            auto mesh = std::make_shared<Mesh>();
            int x0 = cx * cells, z0 = cz * cells;
            int x1 = cx == kChunks - 1 ? f.resolutionX - 1 : x0 + cells;
            int z1 = cz == kChunks - 1 ? f.resolutionZ - 1 : z0 + cells;
            int w = x1 - x0 + 1;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    Vector3 p = f.Point(x, z);
                    // Central differences: a smooth normal for shading.
                    float hx =
                        f.At(std::min(x + 1, f.resolutionX - 1), z) - f.At(std::max(x - 1, 0), z);
                    float hz =
                        f.At(x, std::min(z + 1, f.resolutionZ - 1)) - f.At(x, std::max(z - 1, 0));
                    // The normal (-dh/dx, 1, -dh/dz) multiplied by twice the spacing. The heights
                    // come from the whole field, not the chunk, so both sides of a chunk border
                    // get the same normal and the shading shows no seam.
                    Vector3 n = glm::normalize(Vector3(-hx, 2.f * f.spacing, -hz));
                    mesh->vertices.push_back(p);
                    mesh->normals.push_back(n);
                    mesh->uvs.push_back({p.x / 6.f, p.z / 6.f});
                    mesh->colors.push_back(GroundColour(
                        t, t.surface[size_t(z) * size_t(f.resolutionX) + size_t(x)], p, n));
                }
            // The physics splits each cell from its +X corner to its +Z
            // corner; so do these triangles (clockwise seen from above).
            for (int z = 0; z < z1 - z0; ++z)
                for (int x = 0; x < x1 - x0; ++x) {
                    // For the first cell of a chunk 97 vertices wide: a = 0, b = 1, c = 97, d =
                    // 98, giving triangles 0, 97, 1 and 1, 97, 98 that share the edge b to c.
                    uint32_t a = uint32_t(z * w + x), b = a + 1, c = a + uint32_t(w), d = c + 1;
                    mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
                }
            mesh->RecalculateBounds();
            chunks.push_back(mesh);
        }
    return chunks;
}

std::vector<MeshPtr> Tracks(const OffroadTerrain& t) {
    MeshBuilder gravel, dirt;
    for (const OffroadTrack& track : t.tracks) {
        MeshBuilder& b = track.surface == Surface::Gravel ? gravel : dirt;
        bool grassyCrown = track.surface == Surface::Dirt;
        float h = track.width * 0.5f;
        const Color base = grassyCrown ? Color::Hex(0x8a6a48) : Color::Hex(0xa39a8a);
        const Color rut = grassyCrown ? Color::Hex(0x5e4630) : Color::Hex(0x7d7568);
        const Color crown = grassyCrown ? Color::Hex(0x7e8f4c) : Color::Hex(0xb0a898);
        // Across the track, left to right: verge, edge, rut, crown, rut, edge, verge.
        const float across[] = {-h - 1.6f, -h,    -1.45f, -1.05f, -0.6f,   0.f,
                                0.6f,      1.05f, 1.45f,  h,      h + 1.6f};
        const Color colour[] = {kVerge, base, base, rut,  crown, crown,
                                crown,  rut,  base, base, kVerge};
        // Metres above the ground. The ruts lie lower than the crown and edges beside them, and no
        // value is zero, which keeps the ribbon off the ground it follows.
        const float lift[] = {0.03f, 0.07f, 0.07f, 0.05f, 0.08f, 0.09f,
                              0.08f, 0.05f, 0.07f, 0.07f, 0.03f};
        // `across`, `colour` and `lift` are read with the same index, so a new column needs an
        // entry in each and a higher count here. The inner columns are fixed, so a track must be
        // wider than 2.9 m for its edges to stay outside them.
        constexpr int kCols = 11;
        const auto& line = track.line;
        uint32_t prevFirst = 0;
        bool prevOk = false;
        float v = 0.f;
        for (size_t i = 0; i < line.size(); ++i) {
            Vector3 p = line[i];
            // The direction runs from the previous point to the next, which turns the cross-row
            // halfway through a bend; at either end of the line it uses the one neighbour there
            // is.
            Vector3 d = line[std::min(i + 1, line.size() - 1)] - line[i ? i - 1 : 0];
            d.y = 0.f;
            if (glm::length(d) < 1e-4f) d = Vec3::forward;
            d = glm::normalize(d);
            Vector3 right(d.z, 0.f, -d.x);
            // Over the river the bridge deck carries the track.
            bool ok = t.Height(p.x, p.z) > p.y - 0.5f;
            // Counts length along the track, one unit per 3 m, and goes on through gaps so the
            // texture doesn't restart after them.
            if (i) v += glm::length(line[i] - line[i - 1]) / 3.f;
            uint32_t first = 0;
            for (int k = 0; k < kCols; ++k) {
                Vector3 q = p + right * across[k];
                q.y = t.Height(q.x, q.z) + lift[k];
                uint32_t id =
                    b.AddVertex(q, t.field.Normal(q.x, q.z), {across[k] / 3.f, v}, colour[k]);
                if (k == 0) first = id;
            }
            // Rows are joined only when this one and the last both lie on the ground, which leaves
            // the strip open at a bridge. `prevOk` starts false for each track, so separate tracks
            // are never stitched together.
            if (ok && prevOk)
                for (int k = 0; k + 1 < kCols; ++k) {
                    uint32_t a = prevFirst + uint32_t(k), c = first + uint32_t(k);
                    b.AddTriangle(a, c, a + 1, Vec3::up);
                    b.AddTriangle(a + 1, c, c + 1, Vec3::up);
                }
            prevFirst = first;
            prevOk = ok;
        }
    }
    MeshPtr g = gravel.Build(), dd = dirt.Build();
    g->RecalculateBounds();
    dd->RecalculateBounds();
    return {g, dd};
}

MeshPtr Water(const OffroadTerrain& t) {
    MeshBuilder b;
    // `w` is a half width: 16 * 1.1 = 17.6 m each way, so the sheet reaches past both bank lines.
    const float half = kExtent * 0.5f, w = kRiverWidth * 1.1f;
    uint32_t prev = 0;
    // The extra 0.1 makes sure the row at the far edge is included.
    for (float z = -half; z <= half + 0.1f; z += 8.f) {
        float x = RiverX(z), y = t.WaterHeight(z);
        uint32_t l = b.AddVertex({x - w, y, z}, Vec3::up, {0.f, z / 12.f});
        uint32_t r = b.AddVertex({x + w, y, z}, Vec3::up, {w / 6.f, z / 12.f});
        if (z > -half) {
            // `prev + 1` is the last row's right vertex: each row must add left, then right, with
            // nothing in between.
            b.AddTriangle(prev, l, prev + 1, Vec3::up);
            b.AddTriangle(prev + 1, l, r, Vec3::up);
        }
        prev = l;
    }
    MeshPtr m = b.Build();
    m->RecalculateBounds();
    return m;
}
} // namespace OffroadMeshes
