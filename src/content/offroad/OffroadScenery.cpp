// "Woods" and "Rocks": trees in the layout's woods and boulders on the
// mountain and the hills. What stands within reach of a track is an object
// of its own (it collides, and turns see-through between the camera and the
// bus); the rest is merged into one mesh per material.
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/offroad/OffroadLayout.h"
#include "content/offroad/OffroadLoad.h"
#include "content/offroad/OffroadWorld.h"
#include "content/setpieces/SeeThrough.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

using namespace CityMeshes;
using namespace OffroadLayout;

namespace OffroadParts {
namespace {
constexpr float kReach = 28.f; // from a track's edge: near enough to matter

// Repeatable 0..1 from two integers.
float Hash(int a, int b) {
    // Unsigned arithmetic wraps by definition, so the same pair gives the same value on each run
    // and the scenery stays put. Callers use the second integer to draw independent values for one
    // item. Both 0 and 1 can come out.
    uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

bool OnOpenLand(const OffroadLoad& load, float x, float z, float clearance) {
    // Measured along x from the river's centre: 20 m, which is 12 m beyond the bank at half the
    // river's width. A plateau's or field's `y` is the world's z.
    if (std::abs(x - RiverX(z)) < kRiverWidth + 4.f) return false;
    for (const Plateau& p : {kVillage, kFarm})
        if (glm::length(Vector2(x, z) - p.centre) < p.radius) return false;
    for (const Field& f : Fields())
        if (std::abs(x - f.centre.x) < f.size.x * 0.5f + 3.f &&
            std::abs(z - f.centre.y) < f.size.y * 0.5f + 3.f)
            return false;
    return TrackClearance(load, x, z) > clearance;
}

struct TreeMeshes {
    MeshPtr trunk = Primitives::Cylinder(0.28f, 3.f, 6);
    MeshPtr pine, round = Primitives::Sphere(2.4f, 8);
    MaterialPtr bark = Mat("Bark", Color::Hex(0x5e4029), "wood");
    MaterialPtr needles = Mat("Needles", Color::Hex(0x2d5e34), "leaves");
    MaterialPtr leaves = Mat("Leaves", Color::Hex(0x4d8a36), "leaves");
    TreeMeshes() {
        MeshBuilder b;
        // The cones rise by 2.4 m and 2.2 m, less than their heights, so the tiers overlap without
        // a gap.
        AddMesh(b, *Primitives::Cone(2.3f, 4.2f, 8), {0, 0, 0});
        AddMesh(b, *Primitives::Cone(1.7f, 3.6f, 8), {0, 2.4f, 0});
        AddMesh(b, *Primitives::Cone(1.1f, 2.8f, 8), {0, 4.6f, 0});
        pine = b.Build();
    }
};
} // namespace

void BuildWoodsAndRocks(const OffroadLoad& load, GameObject* root) {
    // Made on the first call and kept, so trees share these meshes and materials.
    static const TreeMeshes m;
    GameObject* woods = GameObject::Create("Woods", root);
    MeshBuilder farTrunks, farPines, farRounds;
    int near = 0;
    for (size_t w = 0; w < Woods().size(); ++w) {
        const Wood& wood = Woods()[w];
        for (int i = 0; i < wood.trees; ++i) {
            float a = Hash(int(w), i * 3) * Mathf::PI * 2.f;
            // The square root spreads the trees evenly over the circle: a hash of 0.25 gives half
            // the radius, and that inner circle holds a quarter of the area. Without it they would
            // crowd the middle.
            float r = wood.radius * std::sqrt(Hash(int(w), i * 3 + 1));
            float x = wood.centre.x + std::cos(a) * r, z = wood.centre.y + std::sin(a) * r;
            // A rejected spot is not replaced, so a wood can hold fewer trees than its count. The
            // others don't move, as their hashes depend on their own index.
            if (!OnOpenLand(load, x, z, 3.5f)) continue;
            Vector3 p = OnGround(load, x, z, -0.2f);
            float s = 0.8f + 0.6f * Hash(int(w), i * 3 + 2);
            bool pine = Hash(i, int(w) + 7) < 0.6f;
            Quaternion q = Heading(360.f * Hash(i, int(w) + 11));
            if (TrackClearance(load, x, z) > kReach) {
                AddMesh(farTrunks, *m.trunk, p, q, Vector3(s));
                // The crown's offset is scaled here because it is added in world space. A near
                // tree's crown is a child of the scaled tree and takes the plain offset: with s =
                // 1.25, a pine's 1.6 becomes 2 m either way.
                AddMesh(pine ? farPines : farRounds, pine ? *m.pine : *m.round,
                        p + Vector3(0, (pine ? 1.6f : 4.2f) * s, 0), q, Vector3(s));
                continue;
            }
            GameObject* tree =
                Visual("Tree_" + std::to_string(near++), woods, m.trunk, m.bark, p, q);
            tree->transform().SetLocalScale(Vector3(s));
            auto* trunk = tree->AddComponent<BoxCollider>();
            trunk->size = {0.6f, 2.6f, 0.6f};
            // Around the trunk only, from 0.4 to 3.0 in the tree's own units.
            trunk->center = {0, 1.7f, 0};
            GameObject* crown = Visual("Crown", tree, pine ? m.pine : m.round,
                                       pine ? m.needles : m.leaves, {0, pine ? 1.6f : 4.2f, 0});
            SeeThrough::Mark(crown, {0, pine ? 3.6f : 0.4f, 0},
                             pine ? Vector3(3.4f, 5.f, 3.4f) : Vector3(3.8f, 3.2f, 3.8f));
        }
    }
    // Built after the last wood, so these three objects carry the distant trees of all woods,
    // split by material.
    Visual("FarTrunks", woods, farTrunks.Build(), m.bark);
    Visual("FarPines", woods, farPines.Build(), m.needles);
    Visual("FarBroadleaves", woods, farRounds.Build(), m.leaves);

    // Boulders: many on the mountain's flanks, a few over the hills.
    GameObject* rocks = GameObject::Create("Rocks", root);
    static MeshPtr boulder = Primitives::Sphere(1.f, 6);
    static MaterialPtr stone = Mat("Stone", Color::Hex(0x8d8a84), "concrete", 0.5f);
    MeshBuilder farRocks;
    int placed = 0;
    for (int i = 0; i < 260; ++i) {
        float x, z;
        // The first 170 candidates ring the peak at 110 to 330 m. The radius is drawn without a
        // square root, so they lie denser towards the summit. The other 90 scatter over the middle
        // nine tenths of the land, up to about 691 m from the centre on each axis.
        if (i < 170) {
            float a = Hash(i, 91) * Mathf::PI * 2.f, r = 110.f + 220.f * Hash(i, 92);
            x = kPeak.x + std::cos(a) * r;
            z = kPeak.y + std::sin(a) * r;
        } else {
            x = (Hash(i, 93) - 0.5f) * kExtent * 0.9f;
            z = (Hash(i, 94) - 0.5f) * kExtent * 0.9f;
        }
        if (!OnOpenLand(load, x, z, 2.5f)) continue;
        Vector3 size(1.f + 2.6f * Hash(i, 95), 0.7f + 1.6f * Hash(i, 96), 1.f + 2.4f * Hash(i, 97));
        Vector3 p = OnGround(load, x, z, size.y * 0.35f);
        // The tilt of up to 8 degrees is applied before the heading, so boulders lean in different
        // directions.
        Quaternion q = Heading(360.f * Hash(i, 98)) * Quat::Euler(8.f * Hash(i, 99), 0, 0);
        if (TrackClearance(load, x, z) > kReach) {
            AddMesh(farRocks, *boulder, p, q, size);
            continue;
        }
        GameObject* rock = Visual("Rock_" + std::to_string(placed++), rocks, boulder, stone, p, q);
        // The same size goes into AddMesh for a distant rock, so near and far boulders have the
        // same range of shapes: 1 to 3.6 wide, 0.7 to 2.3 high and 1 to 3.4 long, as factors on
        // the shared mesh.
        rock->transform().SetLocalScale(size);
        rock->layer = Layers::Building; // solid, and the camera sees through it
        auto* box = rock->AddComponent<BoxCollider>();
        box->size = Vector3(1.4f);
        SeeThrough::Mark(rock);
    }
    Visual("FarRocks", rocks, farRocks.Build(), stone);
}
} // namespace OffroadParts
