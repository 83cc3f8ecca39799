/*
 * Dresses the mission places with simple shapes: bays with signs, waiting people, beams and gates.
 * Each function adds children to the object it is given, so the decoration moves and is hidden
 * along with that object. Meshes and materials of the markers are static, made on first use and
 * shared by later calls, so changing one at run time changes every place that uses it.
 */
#include "content/gameplay/StopProps.h"
#include "content/models/CharacterModels.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace {
const Color kShirts[] = {Color::Hex(0xd94f3d), Color::Hex(0x3d7dd9), Color::Hex(0x4fb35a),
                         Color::Hex(0xe0b030), Color::Hex(0x8e5bc4), Color::Hex(0x2fb5b0)};
} // namespace

void StopMarker(GameObject* trigger, StopKind kind) {
    // Slightly smaller than the 6 by 8 trigger that the level builder passes in, so a bus standing
    // on the paint is within the trigger.
    static MeshPtr bay = Primitives::Box({5.4f, 0.02f, 7.6f});
    static MaterialPtr busBay = SolidMaterial("BusBay", Color::Hex(0x2a9df4, 0.55f), true, true);
    static MaterialPtr fuelBay = SolidMaterial("FuelBay", Color::Hex(0x3ccf4e, 0.55f), true, true);
    MeshObject(trigger, "Bay", bay, kind == StopKind::Fuel ? fuelBay : busBay, {0, 0.05f, 0})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    static MeshPtr pole = Primitives::Cylinder(0.06f, 2.6f, 8);
    static MeshPtr sign = Primitives::Box({0.7f, 0.7f, 0.06f});
    static MaterialPtr metal = SolidMaterial("SignPole", Color::Hex(0x9aa3ad));
    static MaterialPtr busSign = SolidMaterial("BusSign", Color::Hex(0x1f6fd1));
    static MaterialPtr fuelSign = SolidMaterial("FuelSign", Color::Hex(0x1e9e3a));
    // At x = 3.6 the pole stands clear of the bay, whose edge is at 2.7.
    MeshObject(trigger, "SignPole", pole, metal, {3.6f, 0, 2.5f});
    MeshObject(trigger, "Sign", sign, kind == StopKind::Fuel ? fuelSign : busSign,
               {3.6f, 2.5f, 2.5f});
}

GameObject* StopPeople(GameObject* stopGroup, int count, StopKind kind) {
    GameObject* people =
        GameObject::Create(kind == StopKind::Fuel ? "Attendant" : "Passengers", stopGroup);
    // A fuel stop has exactly one attendant whatever the count says. With a count of 0 a bus stop
    // still gets its group, just with nobody in it.
    int n = kind == StopKind::Fuel ? 1 : count;
    for (int i = 0; i < n; ++i) {
        // Shirt colours repeat after six people, so person 6 wears the same as person 0.
        GameObject* c =
            CharacterModels::Build("Person" + std::to_string(i), kShirts[i % 6], people, true, i);
        // In a row on the sidewalk, to the right of the bay, facing the road.
        c->transform().SetLocalPosition(
            {4.8f + 0.4f * float(i % 2), 0.15f, -2.4f + 1.1f * float(i)});
        // A turn of -90 degrees points the person's +Z towards -X, which is where the bay lies.
        c->transform().SetLocalRotation(Quat::Euler(0, -90, 0));
    }
    return people;
}

void DestinationMarker(GameObject* target) {
    static MeshPtr beam = Primitives::Cylinder(2.2f, 60.f, 16);
    static MaterialPtr glow =
        SolidMaterial("DestinationBeam", Color::Hex(0x2ef2ff, 0.35f), true, true);
    // Without this the beam, 60 high, would throw a long shadow across the streets.
    MeshObject(target, "Beam", beam, glow, {0, 0, 0})->GetComponent<MeshRenderer>()->castShadows =
        false;
}

void CheckpointGate(GameObject* checkpoint) {
    static MeshPtr post = Primitives::Box({0.5f, 6.f, 0.5f});
    static MeshPtr bar = Primitives::Box({14.f, 0.8f, 0.5f});
    static MaterialPtr paint = SolidMaterial("CheckpointGate", Color::Hex(0xff8c1a), true);
    // The posts are 6 high and centred at 3, so they stand on the ground. They are 14 apart, the
    // width of the checkpoint trigger in the level builder; the two should be changed together.
    MeshObject(checkpoint, "PostLeft", post, paint, {-7.f, 3.f, 0});
    MeshObject(checkpoint, "PostRight", post, paint, {7.f, 3.f, 0});
    // Centred at the top of the posts and 0.8 thick, the bar leaves 5.6 of clear height below it.
    MeshObject(checkpoint, "Bar", bar, paint, {0, 6.f, 0});
}
