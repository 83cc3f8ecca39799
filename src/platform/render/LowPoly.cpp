/*
 * Assembles vehicles and people from boxes, cylinders and a sphere. Each builder creates a root
 * object and hangs named parts under it, merging the boxes of a part into one mesh. Box
 * coordinates are relative to the root, so only the wheels and the head carry a position of their
 * own.
 */
#include "platform/render/LowPoly.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <glm/ext/matrix_transform.hpp>

namespace {
MaterialPtr Paint(Color c, float emission = 0.f) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->emission = Color(c.r * emission, c.g * emission, c.b * emission);
    return m;
}

// Boxes merged into one mesh: (centre, size) pairs.
MeshPtr Boxes(std::initializer_list<std::pair<Vector3, Vector3>> boxes) {
    MeshBuilder b;
    for (auto& [centre, size] : boxes)
        b.Append(*Primitives::Box(size), glm::translate(Matrix4(1.f), centre));
    return b.Build();
}

// A wheel centred on its hub, axle along X.
MeshPtr Wheel(float radius, float width) {
    MeshBuilder b;
    // The rightmost step runs first: the cylinder, which stands on y = 0, is lowered by half its
    // width, then turned a quarter about Z so that Y becomes the X axle. Swapping the two would
    // leave the hub off centre.
    Matrix4 m = glm::rotate(Matrix4(1.f), Mathf::PI * 0.5f, Vector3(0, 0, 1)) *
                glm::translate(Matrix4(1.f), Vector3(0, -width * 0.5f, 0));
    b.Append(*Primitives::Cylinder(radius, width, 12), m);
    return b.Build();
}

void Wheels(GameObject* root, float radius, float width, float halfTrack, float front, float rear) {
    // The four wheels share one mesh and one material, so recolouring the material changes them
    // all.
    MeshPtr mesh = Wheel(radius, width);
    MaterialPtr rubber = Paint(Color::Hex(0x222222));
    MeshObject(root, "Wheel_FL", mesh, rubber, {-halfTrack, radius, front});
    MeshObject(root, "Wheel_FR", mesh, rubber, {halfTrack, radius, front});
    MeshObject(root, "Wheel_RL", mesh, rubber, {-halfTrack, radius, rear});
    MeshObject(root, "Wheel_RR", mesh, rubber, {halfTrack, radius, rear});
}
} // namespace

namespace LowPoly {
GameObject* Bus(const std::string& name, Color paint, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    // 11 m long, 2.5 m wide, 3.1 m tall with a stripe and a roof box.
    MeshObject(root, "Body",
               Boxes({{{0, 1.75f, 0}, {2.5f, 2.7f, 11.f}}, {{0, 3.2f, -1.f}, {1.6f, 0.25f, 3.f}}}),
               Paint(paint), {});
    // Each layer is slightly larger than the one below to avoid coplanar, flickering faces: the
    // body is 2.5 m wide, the stripe 2.52 and the windows 2.54, so they stand out 1 and 2 cm per
    // side.
    MeshObject(root, "Stripe", Boxes({{{0, 1.3f, 0}, {2.52f, 0.18f, 11.02f}}}),
               Paint(Color::White()), {});
    MeshObject(root, "Windows",
               Boxes({{{0, 2.3f, -0.4f}, {2.54f, 0.9f, 9.4f}},
                      {{0, 2.1f, 5.45f}, {2.3f, 1.4f, 0.14f}},
                      {{0, 2.3f, -5.45f}, {2.2f, 0.8f, 0.14f}}}),
               Paint(Color::Hex(0x1c2833)), {});
    MeshObject(root, "Lights",
               Boxes({{{-0.9f, 0.8f, 5.52f}, {0.4f, 0.2f, 0.06f}},
                      {{0.9f, 0.8f, 5.52f}, {0.4f, 0.2f, 0.06f}}}),
               Paint(Color::Hex(0xfff3c4), 0.6f), {});
    Wheels(root, 0.5f, 0.35f, 1.1f, 3.6f, -3.4f);
    return root;
}

GameObject* Car(const std::string& name, Color paint, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    MeshObject(
        root, "Body",
        Boxes({{{0, 0.65f, 0}, {1.8f, 0.6f, 4.2f}}, {{0, 1.2f, -0.3f}, {1.6f, 0.55f, 2.2f}}}),
        Paint(paint), {});
    // Wider than the cabin but shorter (2.0 against 2.2 m), so the glass shows on the sides only.
    MeshObject(root, "Windows", Boxes({{{0, 1.2f, -0.3f}, {1.62f, 0.4f, 2.0f}}}),
               Paint(Color::Hex(0x1c2833)), {});
    MeshObject(root, "Lights",
               Boxes({{{-0.6f, 0.7f, 2.11f}, {0.3f, 0.15f, 0.04f}},
                      {{0.6f, 0.7f, 2.11f}, {0.3f, 0.15f, 0.04f}}}),
               Paint(Color::Hex(0xfff3c4), 0.6f), {});
    Wheels(root, 0.33f, 0.25f, 0.8f, 1.35f, -1.35f);
    return root;
}

GameObject* Character(const std::string& name, Color shirt, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    // Legs reach from the ground to 0.84 m and the torso starts at 0.825, so no gap shows at the
    // hip; the head tops out at 1.64 + 0.14 = 1.78 m.
    MeshObject(root, "Legs",
               Boxes({{{-0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f}},
                      {{0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f}}}),
               Paint(Color::Hex(0x2e4a7d)), {});
    MeshObject(root, "Body", Boxes({{{0, 1.15f, 0}, {0.5f, 0.65f, 0.28f}}}), Paint(shirt), {});
    MeshObject(root, "Head", Primitives::Sphere(0.14f, 10), Paint(Color::Hex(0xe0ac69)),
               {0, 1.64f, 0});
    return root;
}
} // namespace LowPoly
