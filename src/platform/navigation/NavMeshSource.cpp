#include "platform/navigation/NavMeshSource.h"

void NavMeshSource::AddQuad(float x0, float z0, float x1, float z1, float y) {
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    // Wound so the face normal points up (Recast's walkable test).
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
