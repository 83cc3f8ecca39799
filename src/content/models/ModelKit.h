#pragma once
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include <string>
#include <vector>

class GameObject;

// Parts shared by the vehicle and character models: materials, bodies swept
// along +Z through cross-sections, wheels with tyres and rims, lamps.
// Glossy materials carry "_Glossiness" (0..1): a highlight and the sky
// mirrored in them.
namespace ModelKit {
MaterialPtr Paint(const std::string& name, Color c, float gloss = 0.35f);
// Emissive lens that always glows a little (`glow` of its colour).
MaterialPtr Lamp(const std::string& name, Color c, float glow);
// The shared glazing: tinted, mirroring the sky; its emission (none unless
// set on a copy) lights a cabin behind it.
MaterialPtr Glass();

// One cross-section of a swept body at `z`: a rectangle `halfWidth` each side
// of the centre, from `bottom` to `top`, its two upper corners cut by `bevel`
// and its two lower ones by a fifth of it.
struct Section {
    float z, halfWidth, bottom, top, bevel;
};
// The body through the sections (in +Z order), closed by flat end caps. Its
// faces run their texture's u uphill, as glazing expects.
void AddLoft(MeshBuilder& b, const std::vector<Section>& sections, Color c = Color::White());
// Sections of a straight body from z0 to z1 with wheel arches cut into its
// lower edge: for each axle position, a round arch of `archRadius` centred at
// `floor` height, so the skirt meets the arch without a step. `extraZ` adds
// sections where a later profile has its knots.
std::vector<Section> ArchedSections(float z0, float z1, float halfWidth, float floor, float top,
                                    float bevel, const std::vector<float>& axles, float archRadius,
                                    const std::vector<float>& extraZ = {});
// Rounds the last `reach` metres of a swept body at both ends: the sides draw
// in by up to `inset` and the top drops by up to `drop`.
void RoundEnds(std::vector<Section>& sections, float z0, float z1, float reach = 0.3f,
               float inset = 0.08f, float drop = 0.05f);

// A box from its centre and size, into a merged mesh.
void AddBox(MeshBuilder& b, Vector3 centre, Vector3 size, Color c = Color::White(),
            Quaternion rotation = Quat::identity);
// A flat pane (glazing, display) facing `facing`, corners in order: `a` to
// `bb` is its height, from the sill up (glass reads its u as height).
void AddPane(MeshBuilder& b, Vector3 a, Vector3 bb, Vector3 c, Vector3 d, Vector3 facing,
             Color col = Color::White());

// A wheel centred on its hub with the axle along X and the rim facing +X: a
// tyre with a rounded tread, a rim and a hub (vertex colours; draw it white).
MeshPtr WheelMesh(float radius, float width, Color rim);
// A wheel object under `parent` at `centre`; left wheels turn their rim out.
GameObject* Wheel(GameObject* parent, const std::string& name, const MeshPtr& mesh, Vector3 centre,
                  bool leftSide);
// An object showing `mesh` (null when the mesh is empty).
GameObject* Part(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                 Vector3 at = Vec3::zero, bool castShadows = true);
} // namespace ModelKit
