#pragma once
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include <string>

class GameObject;

// Mesh pieces and object helpers shared by the city builders. Boxes and
// ground quads take texture coordinates from world metres (one texture tile
// per `tile` metres), so merged meshes keep one texel size everywhere.
namespace CityMeshes {
// A box resting on nothing in particular: `centre` is its middle. Sides get u
// along the face and v up; top and bottom get x and z.
void AddBox(MeshBuilder& b, Vector3 centre, Vector3 size, float tile, Color c = Color::White(),
            Quaternion rotation = Quat::identity);
// A flat quad lying at height y, in the frame of a line starting at `origin`
// running along `direction`: [along0, along1] x [across0, across1] metres
// (across to the right).
void AddGroundQuad(MeshBuilder& b, Vector3 origin, Vector3 direction, float along0, float along1,
                   float across0, float across1, float y, float tile = 1.f,
                   Color c = Color::White());
// Appends a mesh placed by position, rotation and scale.
void AddMesh(MeshBuilder& b, const Mesh& m, Vector3 position, Quaternion rotation = Quat::identity,
             Vector3 scale = Vec3::one, Color tint = Color::White());

MaterialPtr Mat(const std::string& name, Color color, const std::string& texture = "",
                float textureScale = 1.f, Color emission = Color::Black());
// An object with a MeshRenderer.
GameObject* Visual(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
                   Vector3 position = Vec3::zero, Quaternion rotation = Quat::identity);
// Rotation turning +Z to a ground heading (degrees clockwise from +Z).
Quaternion Heading(float degrees);
Quaternion FacingDirection(Vector3 direction);
} // namespace CityMeshes
