// "Trees": woods and copses on the hills beyond the verges, thinning out with
// distance from the roads; none in the town or on the service area. Pines and
// round trees in merged meshes, one pair per tile of the map, so the far
// tiles can be left out of the view.
#include "content/city/CityMeshes.h"
#include "content/highway/HighwayWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include <map>

namespace HighwayWorldParts {
namespace {
using namespace CityMeshes;

// At most one tree stands in each square of this size, so the spacing caps how dense the woods can
// get before the density test thins them.
constexpr float kSpacing = 17.f;
constexpr float kTile = 600.f;

// Scrambles the cell and salt into a repeatable value from 0 to 1, both ends included, so the same
// map grows the same trees on every build. Each use passes its own salt; sharing one would tie,
// say, a tree's size to its colour.
float Hash(int x, int z, unsigned salt) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u ^ salt * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

bool InTown(const Context& c, Vector3 p) {
    for (const auto& b : c.map.blocks)
        if (std::abs(p.x - b.centre.x) < b.size.x * 0.5f + 25.f &&
            std::abs(p.z - b.centre.z) < b.size.y * 0.5f + 25.f)
            return true;
    return false;
}
} // namespace

void BuildTrees(const Context& c) {
    GameObject* group = Group(c, "Trees");
    MeshBuilder b0;
    AddMesh(b0, *Primitives::Cone(2.4f, 4.2f, 6), {0, 2.f, 0});
    AddMesh(b0, *Primitives::Cone(1.7f, 3.4f, 6), {0, 4.4f, 0});
    MeshPtr pine = b0.Build();
    MeshPtr round = Primitives::Sphere(2.6f, 6), trunk = Primitives::Cylinder(0.28f, 3.f, 5);
    struct Tile {
        MeshBuilder crowns, trunks;
    };
    std::map<std::pair<int, int>, Tile> tiles;
    const HighwayTerrain& t = c.terrain;
    const Vector2 size = t.size();
    const Color greens[3] = {Color::Hex(0x3f7f3a), Color::Hex(0x2f6b3a), Color::Hex(0x5a8f3c)};
    for (int z = 0; float(z) * kSpacing < size.y; ++z)
        for (int x = 0; float(x) * kSpacing < size.x; ++x) {
            // The draw shifts the tree inside its own square: column 2 with a draw of 0.5 lands
            // 42.5 m from the origin.
            float wx = t.origin.x + (float(x) + Hash(x, z, 1)) * kSpacing;
            float wz = t.origin.z + (float(z) + Hash(x, z, 2)) * kSpacing;
            float gap = t.RoadGapAt(wx, wz);
            // The lower bound keeps trees 2 m clear of the 14 m flat verge.
            if (gap < 16.f || gap > 420.f) continue;
            float density = gap < 90.f ? 0.5f : gap < 220.f ? 0.32f : 0.18f;
            if (Hash(x, z, 3) > density || InTown(c, {wx, 0, wz})) continue;
            float y = t.HeightAt(wx, wz);
            float scale = 0.8f + 0.6f * Hash(x, z, 4);
            // Rounding down matters for negative positions: -10 m belongs to tile -1, while a
            // plain cast would give 0 and make the tile around zero twice as wide.
            Tile& tile = tiles[{int(std::floor(wx / kTile)), int(std::floor(wz / kTile))}];
            bool isPine = Hash(x, z, 5) < 0.55f;
            // The draw can be exactly 1, and 2.99 then still gives index 2; a factor of 3 would
            // read past the array.
            Color green = greens[int(Hash(x, z, 6) * 2.99f)];
            AddMesh(tile.trunks, *trunk, {wx, y - 0.2f, wz}, Quat::identity, Vec3::one * scale);
            // The crown's height offset grows with the scale, so it keeps its place on the trunk
            // from the smallest tree (0.8) to the largest (1.4).
            AddMesh(tile.crowns, isPine ? *pine : *round,
                    {wx, y + (isPine ? 0.8f : 4.2f) * scale, wz},
                    Quat::Euler(0, Hash(x, z, 7) * 360.f, 0), Vec3::one * scale, green);
        }
    auto leaves = Mat("Leaves", Color::White(), "leaves");
    auto bark = Mat("Bark", Color::Hex(0x6b4a2f), "wood");
    for (auto& [key, tile] : tiles) {
        std::string name = "Tile_" + std::to_string(key.first) + "_" + std::to_string(key.second);
        GameObject* g = GameObject::Create(name, group);
        Visual("Crowns", g, tile.crowns.Build(), leaves);
        Visual("Trunks", g, tile.trunks.Build(), bark);
    }
}

} // namespace HighwayWorldParts
