/*
 * Assembles a person from boxes and spheres. The helpers make meshes and materials once, keep them
 * in static caches and hand the same ones to later people; Build hangs them in a tree of legs,
 * body and head. Limbs are modelled around their own pivots so that WalkCycle can swing them,
 * while hips, torso and head are modelled at standing height.
 */
#include "content/models/CharacterModels.h"
#include "content/models/ModelKit.h"
#include "effects/WalkCycle.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include <glm/ext/matrix_transform.hpp>
#include <map>

namespace CharacterModels {
namespace {
using namespace ModelKit;

// The leg mesh reaches 0.9 m below its pivot, so the soles touch y = 0. Change kHip and the leg
// together.
constexpr float kHip = 0.9f, kShoulder = 1.42f;
// The lengths of these tables are repeated as % 3 and % 4 below and must match them.
const unsigned kTrousers[] = {0x2e4a7d, 0x3b3f45, 0x6b5a45};
const unsigned kSkin[] = {0xe0ac69, 0xc68642, 0x8d5524, 0xf1c27d};
const unsigned kHair[] = {0x2b1d14, 0x1a1a1a, 0x7a4a22, 0xb08850};

// The meshes every person shares: a leg hangs from the hip at y = 0, an arm
// from the shoulder.
MeshPtr Leg(int look) {
    static std::map<int, MeshPtr> cache;
    // A reference into the map, so the assignment at the end fills the cache. Looks 1 and 4 share
    // a mesh; `look` must not be negative, as % keeps the sign.
    MeshPtr& m = cache[look % 3];
    if (m) return m;
    MeshBuilder b;
    Color cloth = Color::Hex(kTrousers[look % 3]);
    AddBox(b, {0, -0.23f, 0}, {0.16f, 0.48f, 0.18f}, cloth);
    AddBox(b, {0, -0.64f, 0}, {0.14f, 0.4f, 0.15f}, cloth);
    AddBox(b, {0, -0.86f, 0.04f}, {0.14f, 0.08f, 0.27f}, Color::Hex(0x24201c));
    return m = b.Build();
}

MeshPtr Hips(int look) {
    static std::map<int, MeshPtr> cache;
    MeshPtr& m = cache[look % 3];
    if (m) return m;
    MeshBuilder b;
    // Uses the same index as Leg, so the trousers match, and overlaps the leg tops to hide the
    // joint.
    AddBox(b, {0, kHip + 0.02f, 0}, {0.38f, 0.18f, 0.21f}, Color::Hex(kTrousers[look % 3]));
    return m = b.Build();
}

MeshPtr Torso() {
    static MeshPtr m = [] {
        MeshBuilder b;
        AddBox(b, {0, 1.06f, 0}, {0.37f, 0.3f, 0.21f});
        AddBox(b, {0, 1.3f, 0}, {0.44f, 0.28f, 0.24f});
        AddBox(b, {0, 1.45f, 0}, {0.36f, 0.06f, 0.2f});
        return b.Build();
    }();
    return m;
}

MeshPtr Arm() {
    static MeshPtr m = [] {
        MeshBuilder b;
        AddBox(b, {0, -0.16f, 0}, {0.11f, 0.34f, 0.12f});
        AddBox(b, {0, -0.46f, 0.01f}, {0.1f, 0.3f, 0.11f});
        // The arm is drawn with the shirt's material, so the hand gets a grey here rather than a
        // skin colour.
        AddBox(b, {0, -0.64f, 0.02f}, {0.09f, 0.1f, 0.1f}, Color(0.85f, 0.85f, 0.85f));
        return b.Build();
    }();
    return m;
}

MeshPtr HeadMesh(int look) {
    static std::map<int, MeshPtr> cache;
    MeshPtr& m = cache[look % 4];
    if (m) return m;
    MeshBuilder b;
    // Hair is shifted by one entry against skin: look 3 takes skin 3 and hair 0. Both repeat after
    // four, so look % 4 is a sufficient key.
    Color skin = Color::Hex(kSkin[look % 4]), hair = Color::Hex(kHair[(look + 1) % 4]);
    AddBox(b, {0, 1.51f, 0}, {0.1f, 0.08f, 0.1f}, skin);
    b.Append(*Primitives::Sphere(0.125f, 10),
             glm::scale(glm::translate(Matrix4(1.f), {0, 1.64f, 0.01f}), {1.f, 1.12f, 1.f}), skin);
    // Hair: a cap over the crown and the back of the head.
    b.Append(*Primitives::Sphere(0.132f, 10),
             glm::scale(glm::translate(Matrix4(1.f), {0, 1.69f, -0.015f}), {1.f, 0.75f, 1.f}),
             hair);
    return m = b.Build();
}

MaterialPtr Shirt(Color c) {
    static std::map<uint32_t, MaterialPtr> cache;
    // Packs 8 bits per channel, so channels must lie in 0 to 1; (1, 0.5, 0) gives 0xff7f00. Alpha
    // is left out, and colours with equal keys share the first one's material.
    uint32_t key = uint32_t(c.r * 255.f) << 16 | uint32_t(c.g * 255.f) << 8 | uint32_t(c.b * 255.f);
    MaterialPtr& m = cache[key];
    if (!m) m = Paint("Shirt", c, 0.1f);
    return m;
}

MaterialPtr Skin() {
    // White, because the colours of skin, hair and trousers are stored in the meshes.
    static MaterialPtr m = Paint("Person", Color::White(), 0.15f);
    return m;
}
} // namespace

GameObject* Build(const std::string& name, Color shirt, GameObject* parent, bool walks, int look) {
    GameObject* root = GameObject::Create(name, parent);
    GameObject* legs = GameObject::Create("Legs", root);
    Part(legs, "Hips", Hips(look), Skin(), Vec3::zero, false);
    GameObject* legL = Part(legs, "LegL", Leg(look), Skin(), {-0.1f, kHip, 0});
    GameObject* legR = Part(legs, "LegR", Leg(look), Skin(), {0.1f, kHip, 0});
    GameObject* body = Part(root, "Body", Torso(), Shirt(shirt));
    // Arms are children of the body and follow it. At 0.28 m out they clear the 0.22 m half-width
    // of the chest by 5 mm.
    GameObject* armL = Part(body, "ArmL", Arm(), Shirt(shirt), {-0.28f, kShoulder, 0}, false);
    GameObject* armR = Part(body, "ArmR", Arm(), Shirt(shirt), {0.28f, kShoulder, 0}, false);
    Part(root, "Head", HeadMesh(look), Skin());
    if (walks) {
        // Goes on the body but also drives the legs, which sit under another parent, hence the
        // explicit references.
        auto* walk = body->AddComponent<WalkCycle>();
        walk->legL = Ref<Transform>(&legL->transform());
        walk->legR = Ref<Transform>(&legR->transform());
        walk->armL = Ref<Transform>(&armL->transform());
        walk->armR = Ref<Transform>(&armR->transform());
    }
    return root;
}
} // namespace CharacterModels
