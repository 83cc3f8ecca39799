#pragma once
#include "platform/render/Mesh.h"

// Accumulates vertices and triangles for procedural meshes. Faces are given
// with the direction they should face; the builder orders each triangle so
// that it is clockwise seen from that side (the convention of
// Mesh::RecalculateNormals), so callers never reason about winding.
class MeshBuilder {
public:
    uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c = Color::White());
    // Triangle of existing vertices, wound to face `facing`.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 facing);
    // Flat triangle / quad (corners in order around the rim) facing `facing`.
    void AddFlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing,
                         Color col = Color::White());
    void AddFlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing,
                     Color col = Color::White());
    // Appends another mesh moved by `offset` (and tinted, if it has no colours).
    void Append(const Mesh& m, const Matrix4& transform, Color tint = Color::White());
    void SetColor(Color c) { color_ = c; }
    MeshPtr Build();
    Mesh& mesh() { return *mesh_; }

private:
    MeshPtr mesh_ = std::make_shared<Mesh>();
    Color color_ = Color::White();
};
