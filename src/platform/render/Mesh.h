#pragma once
#include "platform/core/Math.h"
#include <cstdint>
#include <memory>
#include <vector>

// Triangle mesh on the CPU side; the renderer uploads it once and keeps the
// GPU copy until the mesh is freed. Procedural builders live beside it. The
// static batch reads the vertex data of static renderers' meshes whenever it
// is (re)built, after their first upload: keep it for those.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors; // optional per-vertex tint
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    uint64_t version = 0; // bump after editing so the renderer re-uploads

    void RecalculateBounds();
    void RecalculateNormals();
    size_t triangleCount() const { return indices.size() / 3; }
};
using MeshPtr = std::shared_ptr<Mesh>;
