// "Trees" and "StreetLamps": instanced props standing on the sidewalks and in
// the parks. Each lamp has a night child ("Light": a point light, a glowing
// head and a pool of light on the ground) that its LampsAtNight shows after
// dark; the renderer lights the world with the lamps nearest the camera.
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "content/setpieces/SeeThrough.h"
#include "effects/LampsAtNight.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <string>

namespace CityWorldParts {
namespace {
using namespace CityMeshes;

// Metres between lamps along one side of a road; the other side starts half a spacing later, so
// where none is skipped the two sides alternate every 22 m.
constexpr float kLampSpacing = 44.f;
// The arm, head, light and ground pool are all placed relative to this height, so they follow when
// it changes.
constexpr float kLampHeight = 6.5f;

// Deterministic 0..1 from an index, for the variety of props.
float Jitter(size_t i, unsigned salt) {
    // The result depends on nothing but index and salt, so a map gets the same props at each
    // build. Callers pass a different salt for each property, so size, heading and kind do not
    // vary together. The unsigned products are meant to wrap.
    uint32_t h = uint32_t(i) * 2654435761u ^ salt * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    // The low 16 bits divided by 65535 give a range that includes both 0 and 1.
    return float((h ^ (h >> 13)) & 0xffff) / 65535.f;
}

// Height of the walkable surface a prop stands on.
float StandHeight(const LevelData::Map& map, Vector3 p) {
    // The second number of an area's size is its extent along z. Edges count as inside, and the
    // first hit is enough because the walkable areas share one height.
    for (const auto& a : map.walkable)
        if (std::abs(p.x - a.centre.x) <= a.size.x * 0.5f &&
            std::abs(p.z - a.centre.z) <= a.size.y * 0.5f)
            return kSidewalkHeight;
    // Off the walkable areas a prop stands on the ground plane.
    return 0.f;
}

// Both cones are merged into one mesh, so a pine's crown is a single object like the round one.
MeshPtr PineCrown() {
    MeshBuilder b;
    AddMesh(b, *Primitives::Cone(1.9f, 3.4f, 8), {0, 1.6f, 0});
    AddMesh(b, *Primitives::Cone(1.4f, 2.8f, 8), {0, 3.4f, 0});
    return b.Build();
}

// The arm reaches out along local +z, so whoever places the post must turn +z towards the road.
MeshPtr LampPost() {
    MeshBuilder b;
    AddMesh(b, *Primitives::Cylinder(0.09f, kLampHeight, 6), Vec3::zero);
    AddMesh(b, *Primitives::Box({0.08f, 0.08f, 1.7f}), {0, kLampHeight - 0.05f, 0.8f});
    AddMesh(b, *Primitives::Cylinder(0.16f, 0.4f, 6), Vec3::zero); // foot
    return b.Build();
}
} // namespace

// A tree is a trunk with its crown as a child, so one scale and one heading on the trunk carry the
// crown along.
void BuildTrees(const Context& c) {
    GameObject* trees = Group(c, "Trees");
    MeshPtr trunk = Primitives::Cylinder(0.22f, 2.6f, 6);
    MeshPtr round = Primitives::Sphere(2.f, 8), pine = PineCrown();
    auto bark = Mat("Bark", Color::Hex(0x6b4a2f), "wood");
    auto leaves = Mat("Leaves", Color::Hex(0x4f8f3a), "leaves");
    auto needles = Mat("Needles", Color::Hex(0x2f6b3a), "leaves");
    for (size_t i = 0; i < c.map.trees.size(); ++i) {
        Vector3 p = c.map.trees[i];
        // The height given in the map is replaced by that of the surface below the tree.
        p.y = StandHeight(c.map, p);
        // Scales run from 0.8 to 1.25; a jitter of 0.5 gives 1.025.
        float scale = 0.8f + 0.45f * Jitter(i, 1);
        GameObject* t = Visual("Tree_" + std::to_string(i), trees, trunk, bark, p,
                               Heading(360.f * Jitter(i, 2)));
        t->transform().SetLocalScale(Vector3(scale));
        // Roughly a third of the trees become pines.
        bool isPine = Jitter(i, 3) < 0.35f;
        // The offset is in the trunk's scaled space: at scale 1.25 a round crown set at 3.8 sits
        // 4.75 m above the foot.
        GameObject* crown = Visual("Crown", t, isPine ? pine : round, isPine ? needles : leaves,
                                   {0, isPine ? 0.8f : 3.8f, 0});
        if (!isPine) crown->transform().SetLocalScale({1.f, 0.85f, 1.f});
        // The crown's see-through box starts above the trunk's box.
        SeeThrough::Mark(crown, {0, isPine ? 3.9f : 0.5f, 0},
                         isPine ? Vector3(2.6f, 3.f, 2.6f) : Vector3(2.8f, 2.4f, 2.8f));
        crown->tag = "Obstacle"; // the chase camera running into it moves on to its next view
        // This box ends 3.0 above the foot. The pine's see-through box starts at 0.8 + 3.9 - 1.5 =
        // 3.2 and the round crown's at 3.8 + 0.85 * (0.5 - 1.2), also about 3.2, so changing one
        // height means checking the others.
        StandingBox(t, Vec3::zero, {0.5f, 3.f, 0.5f});
    }
}

void BuildStreetLamps(const Context& c) {
    GameObject* lamps = Group(c, "StreetLamps");
    MeshPtr post = LampPost(), head = Primitives::Box({0.36f, 0.14f, 0.65f});
    auto metal = Mat("LampMetal", Color::Hex(0x3c4148), "metal");
    auto glow = Mat("LampGlow", Color::Hex(0xd8d4c8), "", 1.f, Color(0.08f, 0.07f, 0.05f));
    auto lit = Mat("LampLit", Color::Hex(0xfff1c4), "", 1.f, Color(1.6f, 1.35f, 0.9f));
    lit->unlit = true;
    auto pool = Mat("LampPool", Color(1.f, 0.78f, 0.45f, 0.33f), "radial");
    pool->unlit = pool->transparent = pool->additive = true;
    MeshPtr poolMesh = Primitives::Cylinder(8.f, 0.01f, 20);
    // Keep clear of stations, stops and trees.
    std::vector<Vector3> busy;
    for (const auto& s : c.map.busStops) busy.push_back(s.position);
    for (const auto& s : c.map.fuelStations) busy.push_back(s.position);
    // Distances are measured flat, ignoring height: 16 m from stops and stations, 3 m from tree
    // trunks.
    auto clear = [&](Vector3 p) {
        for (Vector3 b : busy)
            if (glm::length(Vector2(p.x - b.x, p.z - b.z)) < 16.f) return false;
        for (Vector3 t : c.map.trees)
            if (glm::length(Vector2(p.x - t.x, p.z - t.z)) < 3.f) return false;
        return true;
    };
    // Counts the lamps placed over all roads, so the names have no gaps where a spot was skipped.
    int n = 0;
    for (const auto& r : c.layout.roads) {
        for (size_t i = 1; i < r.line.size(); ++i) {
            Vector3 a = r.line[i - 1], d = r.line[i] - a;
            float len = glm::length(d);
            // Short pieces get no lamp, which also keeps repeated points, with a length of zero,
            // out of the division below.
            if (len < 30.f) continue;
            d /= len;
            Vector3 right = CityRoadLayout::RightOf(d);
            for (float side : {1.f, -1.f}) {
                // On a 100 m piece the right side gets lamps at 14 and 58 m and the left at 36 and
                // 80 m; the loop stops 12 m before the end.
                float first = side > 0.f ? 14.f : 14.f + kLampSpacing * 0.5f;
                for (float s = first; s < len - 12.f; s += kLampSpacing) {
                    // Half a metre beyond the road's edge: 6.5 m from the centre line of a 12 m
                    // road.
                    Vector3 p = a + d * s + right * side * (r.width * 0.5f + 0.5f);
                    // A blocked spot is dropped, not moved, so the following lamps keep their
                    // spacing.
                    if (!clear(p)) continue;
                    p.y = StandHeight(c.map, p);
                    GameObject* lamp = Visual("Lamp_" + std::to_string(n++), lamps, post, metal, p,
                                              FacingDirection(-right * side));
                    Visual("Head", lamp, head, glow, {0, kLampHeight - 0.15f, 1.45f});
                    GameObject* light = GameObject::Create("Light", lamp);
                    light->transform().SetLocalPosition({0, kLampHeight - 0.4f, 1.45f});
                    auto* l = light->AddComponent<Light>();
                    l->type = Light::Type::Point;
                    l->color = Color::Hex(0xffd79a);
                    l->intensity = 1.8f;
                    l->range = 16.f;
                    // The light sits at 6.1 and this at 0.25 above it, 6.35 in all, which is where
                    // the dim head hangs; the lit copy therefore covers it.
                    Visual("Glow", light, head, lit, {0, 0.25f, 0})
                        ->GetComponent<MeshRenderer>()
                        ->castShadows = false;
                    // Undoes the light's own height, leaving the disc 0.07 above the lamp's foot,
                    // clear of the pavement.
                    Visual("Pool", light, poolMesh, pool, {0, 0.07f - (kLampHeight - 0.4f), 0})
                        ->GetComponent<MeshRenderer>()
                        ->castShadows = false;
                    // The light starts dark, and the component that switches it sits on the post,
                    // which stays active.
                    light->SetActive(false);
                    lamp->AddComponent<LampsAtNight>()->lamps = light;
                }
            }
        }
    }
}

} // namespace CityWorldParts
