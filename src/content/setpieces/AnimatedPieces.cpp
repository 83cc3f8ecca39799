/*
 * Builds set pieces from plain boxes, cylinders and cones, each with one moving pivot and one
 * trigger zone. A builder makes its root through Piece, hangs the moving meshes from a child
 * pivot, puts a disabled Animator there through Animate, and passes that Animator to Zone, which
 * hands it to a Rotator. Parts are laid out in the root's own space, so position and heading are
 * applied once, at the root. Materials are function statics, made on the first call and shared by
 * later ones.
 */
#include "content/setpieces/AnimatedPieces.h"
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Animator.h"
#include "player/Rotator.h"

namespace AnimatedPieces {
namespace {
using namespace CityMeshes;

// The Animator goes on the pivot, so whatever is parented to the pivot moves as one, while meshes
// parented to the piece's root stay still.
Animator* Animate(GameObject* pivot, Animator::Clip clip, float period, float amplitude) {
    auto* a = pivot->AddComponent<Animator>();
    a->clip = clip;
    a->period = period;
    a->amplitude = amplitude;
    a->SetEnabled(false); // the Rotator zone starts it
    return a;
}

// The zone the bus drives into, at `centre` in the piece's space.
void Zone(GameObject* piece, Vector3 centre, Vector3 size, Animator* animator) {
    GameObject* zone = GameObject::Create("RotatorZone", piece);
    zone->layer = Layers::Trigger;
    zone->transform().SetLocalPosition(centre);
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // Raising the box by half its height stands it on the zone's origin, so a 4 m high zone covers
    // 0 to 4 m above the piece's base.
    box->center = {0, size.y * 0.5f, 0};
    zone->AddComponent<Rotator>()->rotator = animator;
}

GameObject* Piece(const char* name, GameObject* parent, Vector3 position, float heading) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalRotation(Heading(heading));
    return g;
}
} // namespace

GameObject* Barrier(GameObject* parent, Vector3 position, float heading, float roadWidth) {
    static auto post = Mat("BarrierPost", Color::Hex(0x5a5f66), "metal");
    static auto stripes = Mat("BarrierArm", Color::White(), "stripes", 0.5f);
    GameObject* g = Piece("Barrier", parent, position, heading);
    float half = roadWidth * 0.5f;
    Visual("Post", g, Primitives::Box({0.4f, 1.2f, 0.4f}), post, {-half - 0.4f, 0.6f, 0});
    Visual("Rest", g, Primitives::Box({0.2f, 0.9f, 0.2f}), post, {half + 0.3f, 0.45f, 0});
    GameObject* pivot = GameObject::Create("Arm", g);
    pivot->transform().SetLocalPosition({-half - 0.4f, 1.05f, 0});
    // For an 8 m road the pole is 8.8 m long and centred 4.4 m from the pivot at x = -4.4, so it
    // ends at x = 4.4, just over the rest at 4.3.
    Visual("Pole", pivot, Primitives::Box({roadWidth + 0.8f, 0.16f, 0.12f}), stripes,
           {roadWidth * 0.5f + 0.4f, 0, 0});
    // The arm points along +X; a positive turn about Z lifts it.
    Animator* swing = Animate(pivot, Animator::Clip::Swing, 2.f, 80.f);
    // The zone spans z = -17 to -11, so a bus heading along +Z enters it well before it reaches
    // the arm.
    Zone(g, {0, 0, -14.f}, {roadWidth, 4.f, 6.f}, swing);
    return g;
}

GameObject* Windmill(GameObject* parent, Vector3 position, float heading, Vector3 zoneCentre) {
    static auto tower = Mat("WindmillTower", Color::Hex(0xe9e2d0), "brick", 0.5f);
    static auto cap = Mat("WindmillCap", Color::Hex(0x7a3b2a), "wood");
    static auto sail = Mat("WindmillSail", Color::Hex(0xd8cdb4), "wood", 0.7f);
    GameObject* g = Piece("Windmill", parent, position, heading);
    Visual("Tower", g, Primitives::Cylinder(3.2f, 12.f, 10), tower);
    Visual("Cap", g, Primitives::Cone(3.8f, 3.5f, 10), cap, {0, 12.f, 0});
    GameObject* rotor = GameObject::Create("Sails", g);
    rotor->transform().SetLocalPosition({0, 12.5f, 3.4f});
    Visual("Hub", rotor, Primitives::Cylinder(0.5f, 0.8f, 8), cap, Vec3::zero,
           Quat::Euler(90, 0, 0));
    // The same turn places and tilts each blade. A blade is 8 m long with its middle 4.6 m out, so
    // it runs from 0.6 to 8.6 m; with the rotor at 12.5 m the lowest tip clears the ground by 3.9
    // m.
    for (int i = 0; i < 4; ++i) {
        Quaternion q = Quat::Euler(0, 0, 90.f * float(i));
        Visual("Sail" + std::to_string(i), rotor, Primitives::Box({1.6f, 8.f, 0.12f}), sail,
               q * Vector3(0.5f, 4.6f, 0), q);
    }
    Animator* spin = Animate(rotor, Animator::Clip::Spin, 6.f, 0.f);
    // zoneCentre is given in the parent's space, like position, but the zone is a child of the
    // turned piece, so the offset is turned back first. With heading 90 and a zone 20 m away along
    // +X, local becomes (0, 0, 20).
    Vector3 local = glm::inverse(Heading(heading)) * (zoneCentre - position);
    Zone(g, local, {14.f, 4.f, 14.f}, spin);
    return g;
}

GameObject* LiftingBridge(GameObject* parent, Vector3 position, float heading, float span,
                          float width) {
    static auto timber = Mat("BridgeTimber", Color::Hex(0x8b6a45), "wood", 0.5f);
    static auto frame = Mat("BridgeFrame", Color::Hex(0x4c4f55), "metal");
    GameObject* g = Piece("LiftingBridge", parent, position, heading);
    // The deck the bus drives on, along +Z from the hinge.
    GameObject* deck = GameObject::Create("Deck", g);
    deck->layer = Layers::Road;
    auto* solid = deck->AddComponent<BoxCollider>();
    solid->size = {width, 0.4f, span};
    // The 0.4 m slab reaches from -0.4 to 0, so its top is level with the hinge and with the road.
    solid->center = {0, -0.2f, span * 0.5f};
    for (float x : {-width * 0.5f - 0.5f, width * 0.5f + 0.5f})
        Visual("Tower", g, Primitives::Box({0.6f, 7.f, 0.6f}), frame, {x, 3.5f, -0.6f});
    Visual("Lintel", g, Primitives::Box({width + 1.6f, 0.6f, 0.6f}), frame, {0, 7.f, -0.6f});
    // The leaf hinges about the road's cross axis: its pivot turns +Z across.
    GameObject* pivot = GameObject::Create("Leaf", g);
    // The planks lie along the pivot's -X, which the 90 degree yaw turns to +Z, and the -70 roll
    // raises their far end. The Swing below has the matching 70 to bring the leaf flat, so change
    // both angles together.
    pivot->transform().SetLocalRotation(Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, -70));
    Visual("Planks", pivot, Primitives::Box({span, 0.3f, width}), timber, {-span * 0.5f, 0, 0});
    Animator* lower = Animate(pivot, Animator::Clip::Swing, 3.f, 70.f);
    Zone(g, {0, 0, -22.f}, {width, 4.f, 6.f}, lower);
    return g;
}
} // namespace AnimatedPieces
