/*
 * Appends boxes, flat quads and whole meshes to a MeshBuilder the caller owns, and wraps built
 * meshes and materials in scene objects. Pieces that share a material can be gathered in one
 * builder, built once and handed to Visual. No function here keeps state of its own between calls.
 */
#include "content/city/CityMeshes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include <glm/ext/matrix_transform.hpp>

namespace CityMeshes {

void AddBox(MeshBuilder& b, Vector3 centre, Vector3 size, float tile, Color c, Quaternion rot) {
    Vector3 h = size * 0.5f;
    // Each face: outward normal, and the two in-plane axes (u, v) in box space.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // The axes are signed unit vectors: dot(abs(axis), h) picks the matching half extent and
        // the axis keeps its sign. For size {4, 2, 6}, h is {2, 1, 3}, so the +X face gets mid {2,
        // 0, 0}, hu {0, 0, 3} and hv {0, 1, 0}.
        Vector3 hu = f.u * glm::dot(glm::abs(f.u), h), hv = f.v * glm::dot(glm::abs(f.v), h);
        Vector3 mid = f.n * glm::dot(glm::abs(f.n), h);
        Vector3 n = rot * f.n;
        uint32_t idx[4];
        const Vector2 k[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            Vector3 local = mid + hu * k[i].x + hv * k[i].y;
            Vector3 world = centre + rot * local;
            // Side faces start v at the box's foot so window rows line up.
            float u = glm::dot(local + h, glm::abs(f.u));
            float v = glm::dot(local + h, glm::abs(f.v));
            // Tests the normal before rotation, so the box's own top and bottom come here even
            // when rot tilts them.
            if (f.n.y != 0.f) {
                u = world.x;
                v = world.z;
            }
            idx[i] = b.AddVertex(world, n, Vector2(u, v) / tile, c);
        }
        b.AddTriangle(idx[0], idx[1], idx[2], n);
        b.AddTriangle(idx[0], idx[2], idx[3], n);
    }
}

void AddGroundQuad(MeshBuilder& b, Vector3 origin, Vector3 dir, float a0, float a1, float c0,
                   float c1, float y, float tile, Color c) {
    // Flattened before normalising, so distances stay ground metres on a sloping line. dir needs a
    // horizontal part, as a zero vector has no direction.
    dir.y = 0.f;
    dir = glm::normalize(dir);
    Vector3 right = glm::normalize(glm::cross(Vec3::up, dir));
    Vector3 base{origin.x, y, origin.z};
    Vector3 p[4] = {base + dir * a0 + right * c0, base + dir * a1 + right * c0,
                    base + dir * a1 + right * c1, base + dir * a0 + right * c1};
    uint32_t idx[4];
    for (int i = 0; i < 4; ++i)
        idx[i] = b.AddVertex(p[i], Vec3::up, Vector2(p[i].x, p[i].z) / tile, c);
    b.AddTriangle(idx[0], idx[1], idx[2], Vec3::up);
    b.AddTriangle(idx[0], idx[2], idx[3], Vec3::up);
}

void AddMesh(MeshBuilder& b, const Mesh& m, Vector3 position, Quaternion rotation, Vector3 scale,
             Color tint) {
    // Applied right to left: scale, rotate, move. Moving first would let the scale and rotation
    // shift the position too.
    Matrix4 t = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation) *
                glm::scale(Matrix4(1.f), scale);
    b.Append(m, t, tint);
}

MaterialPtr Mat(const std::string& name, Color color, const std::string& texture,
                float textureScale, Color emission) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->texture = texture;
    m->textureScale = {textureScale, textureScale};
    m->emission = emission;
    return m;
}

GameObject* Visual(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr material,
                   Vector3 position, Quaternion rotation) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalRotation(rotation);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return g;
}

Quaternion Heading(float degrees) {
    return Quat::Euler(0.f, degrees, 0.f);
}

Quaternion FacingDirection(Vector3 d) {
    // x goes first so the angle starts at +Z: {1, 0, 0} gives 90, {0, 0, -1} gives 180. Length and
    // y play no part.
    return Heading(std::atan2(d.x, d.z) * Mathf::Rad2Deg);
}

} // namespace CityMeshes
