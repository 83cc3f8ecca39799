/*
 * Builds roadside props from a table of looks. Build puts a mesh, a box collider, a sleeping
 * Rigidbody and a PopupItems on one object and gives that PopupItems an inactive burst of chips;
 * Row repeats Build along a heading. Meshes and colliders are centred on the prop's middle, so it
 * tumbles about its centre, and Build lifts it by half its height to stand it on the ground.
 */
#include "content/setpieces/PopupProps.h"
#include "content/city/CityMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "player/PopupItems.h"
#include <string>

namespace PopupProps {
namespace {
using namespace CityMeshes;

// The size shapes the mesh and the collider and also sets the lift off the ground, so one change
// here keeps the three in step.
struct Look {
    const char* name;
    Vector3 size;
    float mass;
    MaterialPtr body, burst;
};

const Look& LookOf(Kind kind) {
    static const Look looks[] = {
        {"Crate",
         {1.1f, 1.1f, 1.1f},
         40.f,
         Mat("Crate", Color::Hex(0xb07a44), "wood", 1.f),
         Mat("Splinters", Color::Hex(0xd6a060), "wood")},
        {"HayBale",
         {1.6f, 1.0f, 1.0f},
         60.f,
         Mat("Hay", Color::Hex(0xe2c15a), "sand", 0.6f),
         Mat("Straw", Color::Hex(0xf0d77a), "sand")},
        {"Fence",
         {2.4f, 1.1f, 0.12f},
         25.f,
         Mat("FenceWood", Color::Hex(0x9a7048), "wood", 0.8f),
         Mat("FenceSplinters", Color::Hex(0xc08a58), "wood")},
        {"Cone",
         {0.5f, 0.8f, 0.5f},
         4.f,
         Mat("ConePlastic", Color::Hex(0xff6a1a)),
         Mat("ConeBits", Color::Hex(0xffffff))},
    };
    // The enum value is the index, so the rows must keep the order of Kind. A new kind needs a row
    // here and a larger array in BodyMesh.
    return looks[int(kind)];
}

MeshPtr MakeBodyMesh(Kind kind, Vector3 size) {
    MeshBuilder b;
    switch (kind) {
    case Kind::Cone:
        // The cone stands on its base, so it is lowered by half its height: 0.8 m tall becomes
        // -0.4 to 0.4. The foot plate fills the lowest 6 cm.
        AddMesh(b, *Primitives::Cone(size.x * 0.5f, size.y, 10), {0, -size.y * 0.5f, 0});
        AddBox(b, {0, -size.y * 0.5f + 0.03f, 0}, {size.x * 1.3f, 0.06f, size.z * 1.3f}, 1.f);
        break;
    case Kind::Fence:
        for (float x : {-size.x * 0.45f, size.x * 0.45f})
            AddBox(b, {x, 0, 0}, {0.12f, size.y, 0.12f}, 1.f);
        for (float y : {-0.15f, 0.3f}) AddBox(b, {0, y, 0}, {size.x, 0.16f, 0.05f}, 1.f);
        break;
    default:
        AddBox(b, Vec3::zero, size, 1.f);
        break;
    }
    return b.Build();
}

// One mesh per kind, so every prop of a kind draws in one instanced batch.
MeshPtr BodyMesh(Kind kind, Vector3 size) {
    // The size counts only on the first call for a kind, since later calls return the stored mesh.
    // This holds because Build passes the fixed size from the table.
    static MeshPtr meshes[4];
    MeshPtr& m = meshes[int(kind)];
    if (!m) m = MakeBodyMesh(kind, size);
    return m;
}

// Chips flung out in a ring, pulsing while shown. The effect is placed
// `drop` metres above the prop's middle; its chips hang back down to it.
GameObject* BurstEffect(GameObject* parent, const Look& look, float drop) {
    static MeshPtr chip = Primitives::Box({0.35f, 0.2f, 0.5f});
    GameObject* fx = GameObject::Create(std::string(look.name) + "Burst", parent);
    GameObject* ring = GameObject::Create("Chips", fx);
    ring->transform().SetLocalPosition({0, -drop, 0});
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 45.f;
        // Steps of 45 degrees spread eight chips over a 1.3 m circle, at heights cycling through
        // 0.3, 0.75 and 1.2 m. Chip 2, for example, lands at (1.3, 1.2, 0).
        Vector3 at = Quat::Euler(0, a, 0) * Vector3(0, 0.3f + 0.45f * float(i % 3), 1.3f);
        Visual("Chip" + std::to_string(i), ring, chip, look.burst, at,
               Quat::Euler(30.f * float(i), a, 20));
    }
    auto* pulse = ring->AddComponent<Animator>();
    pulse->clip = Animator::Clip::Pulse;
    pulse->period = 0.5f;
    pulse->amplitude = 0.35f;
    fx->SetActive(false);
    return fx;
}
} // namespace

GameObject* Build(Kind kind, GameObject* parent, Vector3 position, float heading) {
    const Look& look = LookOf(kind);
    GameObject* prop = Visual(look.name, parent, BodyMesh(kind, look.size), look.body,
                              position + Vector3(0, look.size.y * 0.5f, 0), Heading(heading));
    prop->AddComponent<BoxCollider>()->size = look.size;
    auto* body = prop->AddComponent<Rigidbody>();
    body->mass = look.mass;
    body->Sleep(); // it rests on the ground until something hits it
    // Added before the burst is made, because the burst lowers its chips by this component's
    // yOffset.
    auto* items = prop->AddComponent<PopupItems>();
    // The burst is the prop's sibling: it stays put while the prop tumbles.
    items->HitParticle.push_back(BurstEffect(parent, look, items->yOffset));
    return prop;
}

void Row(Kind kind, GameObject* parent, Vector3 first, float heading, int count, float spacing) {
    // Props are spaced along the heading from the first one: 8 cones at 4 m with heading 90 from x
    // = -330 end at x = -302. A count of zero or less builds nothing.
    Vector3 step = Heading(heading) * Vector3(0, 0, spacing);
    for (int i = 0; i < count; ++i) Build(kind, parent, first + step * float(i), heading);
}
} // namespace PopupProps
