/*
 * Grows one mesh through AddVertex and index inserts until Build hands it over and starts an empty
 * one. The flat helpers compute a face normal, add their own corners so edges stay hard, and leave
 * the winding to AddTriangle. Append copies a whole mesh through a transform, keeping its winding
 * except under a mirror.
 */
#include "platform/render/MeshBuilder.h"

uint32_t MeshBuilder::AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    Mesh& m = *mesh_;
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(Color{c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a});
    return uint32_t(m.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 facing) {
    Mesh& m = *mesh_;
    Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The cross product points to the side the current order faces; a negative dot means the wrong
    // side, and swapping two corners reverses it.
    if (glm::dot(n, facing) < 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void MeshBuilder::AddFlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color col) {
    Vector3 n = glm::cross(b - a, c - a);
    n = glm::dot(n, n) > 0.f ? glm::normalize(n) : Vec3::up;
    if (glm::dot(n, facing) < 0.f) n = -n;
    uint32_t ia = AddVertex(a, n, {0, 0}, col), ib = AddVertex(b, n, {1, 0}, col),
             ic = AddVertex(c, n, {0.5f, 1}, col);
    AddTriangle(ia, ib, ic, n);
}

void MeshBuilder::AddFlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing,
                              Color col) {
    Vector3 n = glm::cross(b - a, c - a);
    n = glm::dot(n, n) > 0.f ? glm::normalize(n) : Vec3::up;
    if (glm::dot(n, facing) < 0.f) n = -n;
    uint32_t ia = AddVertex(a, n, {0, 0}, col), ib = AddVertex(b, n, {1, 0}, col),
             ic = AddVertex(c, n, {1, 1}, col), id = AddVertex(d, n, {0, 1}, col);
    AddTriangle(ia, ib, ic, n);
    AddTriangle(ia, ic, id, n);
}

void MeshBuilder::Append(const Mesh& src, const Matrix4& t, Color tint) {
    Mesh& m = *mesh_;
    uint32_t base = uint32_t(m.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs a transform
    // that can be inverted.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(t)));
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        Vector3 n = i < src.normals.size() ? glm::normalize(nm * src.normals[i]) : Vec3::up;
        Vector2 uv = i < src.uvs.size() ? src.uvs[i] : Vector2(0);
        Color c = i < src.colors.size() ? src.colors[i] : Color::White();
        AddVertex(Vector3(t * Vector4(src.vertices[i], 1.f)), n, uv,
                  Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // A negative determinant means mirroring, which turns every triangle inside out.
    bool flips = glm::determinant(glm::mat3(t)) < 0.f;
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        uint32_t a = base + src.indices[i], b = base + src.indices[i + 1],
                 c = base + src.indices[i + 2];
        if (flips) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
}

MeshPtr MeshBuilder::Build() {
    mesh_->RecalculateBounds();
    ++mesh_->version;
    MeshPtr out = mesh_;
    // Later additions must not reach the mesh just handed out; the builder colour carries over.
    mesh_ = std::make_shared<Mesh>();
    return out;
}
