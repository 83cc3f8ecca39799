// "Ground", "Sidewalks" and "Buildings": the grass plane under everything,
// the raised walkable areas (paved, or lawn where trees stand), and the
// building boxes with window facades, a ground-floor band, roof caps and
// rooftop housings, in merged meshes with one BoxCollider per building. Each
// facade is its building's own mesh, so it alone turns see-through when it
// stands between the chase camera and the bus. The ground and the walkable
// slabs collide as triangle meshes.
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "content/setpieces/SeeThrough.h"
#include "effects/LampsAtNight.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <string>

namespace CityWorldParts {
namespace {
using namespace CityMeshes;

Color BuildingColour(size_t i) {
    static const unsigned palette[] = {0xe8dcc8, 0xc9d6df, 0xd9a58b, 0xf0e6c8,
                                       0xb8bcc2, 0xa9c1a2, 0xe0c090, 0xcfc4e0};
    constexpr size_t n = sizeof(palette) / sizeof(palette[0]);
    return Color::Hex(palette[(i * 5 + i / 3) % n]);
}
} // namespace

void BuildGround(const Context& c) {
    float side = std::max(c.map.extent.x, c.map.extent.y) * 1.8f;
    auto grass = Mat("Grass", Color::Hex(0x6f9a4c), "grass", side / 10.f);
    MeshPtr plane = Primitives::Plane(side, side, 8);
    GameObject* ground = Visual("Ground", c.root, plane, grass);
    ground->AddComponent<MeshCollider>()->sharedMesh = plane;
    // Under everything: it can shade nothing, and would fill the shadow map.
    ground->GetComponent<MeshRenderer>()->castShadows = false;
}

void BuildSidewalks(const Context& c) {
    GameObject* walks = Group(c, "Sidewalks");
    MeshBuilder paving, lawns;
    const float h = kSidewalkHeight;
    for (const auto& a : c.map.walkable) {
        bool lawn = IsPark(c.map, a);
        Vector3 centre{a.centre.x, h * 0.5f, a.centre.z}, size{a.size.x, h, a.size.y};
        AddBox(lawn ? lawns : paving, centre, size, lawn ? 8.f : 2.f);
    }
    // The slabs collide as the very meshes that show them.
    MeshPtr pavingMesh = paving.Build(), lawnMesh = lawns.Build();
    Visual("Paving", walks, pavingMesh, Mat("Paving", Color::Hex(0xb9b4aa), "concrete"))
        ->AddComponent<MeshCollider>()
        ->sharedMesh = pavingMesh;
    Visual("Lawns", walks, lawnMesh, Mat("Lawn", Color::Hex(0x5f9443), "grass"))
        ->AddComponent<MeshCollider>()
        ->sharedMesh = lawnMesh;
}

void BuildBuildings(const Context& c) {
    GameObject* group = Group(c, "Buildings", Layers::Building);
    MeshBuilder roofs, concrete;
    // Window columns of 3.5 m and floors of 3.2 m: the texture holds 4 x 8.
    auto facade = Mat("Facade", Color::White(), "windows");
    facade->textureScale = {1.f / 14.f, 1.f / 25.6f};
    facade->SetFloat("_Glossiness", 0.3f);
    facade->emissionTexture = "windows_lit"; // some windows light up after dark
    auto* windows = group->AddComponent<LampsAtNight>();
    windows->glowing = {facade};
    windows->glow = Color(0.95f, 0.78f, 0.5f);
    for (size_t i = 0; i < c.map.blocks.size(); ++i) {
        const auto& blk = c.map.blocks[i];
        float sx = blk.size.x, sz = blk.size.y, h = blk.height;
        Vector3 base{blk.centre.x, 0.f, blk.centre.z};
        MeshBuilder walls;
        AddBox(walls, {0, h * 0.5f, 0}, {sx, h, sz}, 1.f, BuildingColour(i));
        // Shop-floor band, apron and roof.
        AddBox(concrete, base + Vector3(0, 2.f, 0), {sx + 0.3f, 4.f, sz + 0.3f}, 3.f,
               Color(0.55f, 0.52f, 0.5f));
        AddBox(concrete, base + Vector3(0, 0.04f, 0), {sx + 6.f, 0.08f, sz + 6.f}, 3.f,
               Color(0.8f, 0.78f, 0.74f));
        AddBox(roofs, base + Vector3(0, h + 0.3f, 0), {sx + 0.4f, 0.6f, sz + 0.4f}, 4.f);
        if (h >= 24.f)
            AddBox(roofs, base + Vector3(sx * 0.15f, h + 1.8f, -sz * 0.1f),
                   {std::min(sx * 0.4f, 8.f), 3.f, std::min(sz * 0.35f, 6.f)}, 4.f,
                   Color(0.85f, 0.85f, 0.88f));
        GameObject* b = Visual("Building_" + std::to_string(i), group, walls.Build(), facade, base);
        b->layer = Layers::Building;
        StandingBox(b, Vec3::zero, {sx, h, sz});
        SeeThrough::Mark(b);
    }
    Visual("Roofs", group, roofs.Build(), Mat("Roof", Color::Hex(0x8d8f94), "concrete"))->layer =
        Layers::Building;
    Visual("Bases", group, concrete.Build(), Mat("Concrete", Color::White(), "concrete"))->layer =
        Layers::Building;
}

} // namespace CityWorldParts
