/*
 * Derives a mesh's bounding box and smooth vertex normals from its positions and indices.
 */
#include "platform/render/Mesh.h"

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices[0];
    for (const Vector3& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]],
                c = vertices[indices[i + 2]];
        // Clockwise front faces seen from outside (left-handed).
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so larger faces weigh more in
        // the shared normal.
        for (int k = 0; k < 3; ++k) normals[indices[i + size_t(k)]] += n;
    }
    // Vertices used by no triangle, or only by zero-area ones, keep a zero sum, which cannot be
    // normalised.
    for (Vector3& n : normals) n = glm::dot(n, n) > 0.f ? glm::normalize(n) : Vec3::up;
}
