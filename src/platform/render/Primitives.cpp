/*
 * Builds basic shapes and road ribbons by feeding vertices and triangles to a MeshBuilder and
 * returning its finished mesh. Each shape passes an outward direction with its triangles, so
 * corner order here only has to follow the grid or rim, and the builder settles the winding. Round
 * shapes take their directions from RingDir and flat ends from Cap, and they raise too small
 * segment counts to the least that encloses a volume.
 */
#include "platform/render/Primitives.h"
#include "platform/render/MeshBuilder.h"

namespace Primitives {

MeshPtr Box(Vector3 size) {
    MeshBuilder b;
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            Vector3 n(0.f);
            n[axis] = sign;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float su, float sv) {
                Vector3 p(0.f);
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                return p;
            };
            b.AddFlatQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    }
    return b.Build();
}

namespace {
// Ring of `segments` + 1 points (seam duplicated for UVs) around +Y.
Vector3 RingDir(int i, int segments) {
    // Step 0 points along +Z and a quarter turn along +X; with 12 segments, step 3 gives (1, 0,
    // 0).
    float a = float(i) / float(segments) * 2.f * Mathf::PI;
    return {std::sin(a), 0.f, std::cos(a)};
}

void Cap(MeshBuilder& b, float radius, float y, int segments, Vector3 n) {
    uint32_t centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int i = 0; i <= segments; ++i) {
        Vector3 d = RingDir(i, segments);
        rim.push_back(
            b.AddVertex(d * radius + Vector3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}));
    }
    for (int i = 0; i < segments; ++i) b.AddTriangle(centre, rim[size_t(i)], rim[size_t(i) + 1], n);
}
} // namespace

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    for (int i = 0; i < segments; ++i) {
        Vector3 d0 = RingDir(i, segments), d1 = RingDir(i + 1, segments);
        float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        uint32_t a = b.AddVertex(d0 * radius, d0, {u0, 0});
        uint32_t c = b.AddVertex(d1 * radius, d1, {u1, 0});
        uint32_t e = b.AddVertex(d1 * radius + Vector3(0, height, 0), d1, {u1, 1});
        uint32_t f = b.AddVertex(d0 * radius + Vector3(0, height, 0), d0, {u0, 1});
        // The middle direction of the facet; with at least 3 segments the two are at most 120
        // degrees apart, so their sum is never zero.
        Vector3 out = glm::normalize(d0 + d1);
        b.AddTriangle(a, c, e, out);
        b.AddTriangle(a, e, f, out);
    }
    Cap(b, radius, 0.f, segments, -Vec3::up);
    Cap(b, radius, height, segments, Vec3::up);
    return b.Build();
}

MeshPtr Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    // The side normal leans up by radius / height: a cone of radius 1 and height 2 gets d + (0,
    // 0.5, 0), which is at right angles to its slant.
    float slope = height > 0.f ? radius / height : 0.f;
    for (int i = 0; i < segments; ++i) {
        Vector3 d0 = RingDir(i, segments), d1 = RingDir(i + 1, segments);
        Vector3 dm = glm::normalize(d0 + d1);
        auto n = [&](Vector3 d) { return glm::normalize(d + Vector3(0, slope, 0)); };
        float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
        uint32_t a = b.AddVertex(d0 * radius, n(d0), {u0, 0});
        uint32_t c = b.AddVertex(d1 * radius, n(d1), {u1, 0});
        // The tip is repeated for each segment because every facet needs its own normal and u
        // there.
        uint32_t tip = b.AddVertex({0, height, 0}, n(dm), {(u0 + u1) * 0.5f, 1});
        b.AddTriangle(a, c, tip, dm);
    }
    Cap(b, radius, 0.f, segments, -Vec3::up);
    return b.Build();
}

MeshPtr Plane(float width, float depth, int subdivisions) {
    int n = std::max(subdivisions, 1);
    MeshBuilder b;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = float(x) / float(n), v = float(z) / float(n);
            b.AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::up, {u, v});
        }
    // Vertices were added row by row with n + 1 per row; for n = 2, (1, 2) is 2 * 3 + 1 = 7.
    auto at = [n](int x, int z) { return uint32_t(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            b.AddTriangle(at(x, z), at(x + 1, z), at(x + 1, z + 1), Vec3::up);
            b.AddTriangle(at(x, z), at(x + 1, z + 1), at(x, z + 1), Vec3::up);
        }
    return b.Build();
}

MeshPtr Sphere(float radius, int segments) {
    int lon = std::max(segments, 3), lat = std::max(segments / 2, 2);
    MeshBuilder b;
    for (int y = 0; y <= lat; ++y) {
        float theta = float(y) / float(lat) * Mathf::PI; // 0 at the bottom pole
        for (int x = 0; x <= lon; ++x) {
            Vector3 d = RingDir(x, lon) * std::sin(theta) + Vector3(0, -std::cos(theta), 0);
            b.AddVertex(d * radius, d, {float(x) / float(lon), float(y) / float(lat)});
        }
    }
    auto at = [lon](int x, int y) { return uint32_t(y * (lon + 1) + x); };
    const Mesh& m = b.mesh();
    for (int y = 0; y < lat; ++y)
        for (int x = 0; x < lon; ++x) {
            uint32_t a = at(x, y), c = at(x + 1, y), e = at(x + 1, y + 1), f = at(x, y + 1);
            // The summed normals point outwards from the middle of the patch, even where two
            // corners meet at a pole.
            Vector3 out = m.normals[a] + m.normals[c] + m.normals[e] + m.normals[f];
            if (y > 0) b.AddTriangle(a, c, e, out);       // bottom row collapses at the pole
            if (y < lat - 1) b.AddTriangle(a, e, f, out); // top row likewise
        }
    return b.Build();
}

MeshPtr RoadStrip(const std::vector<Vector3>& centreLine, float width) {
    MeshBuilder b;
    size_t n = centreLine.size();
    if (n < 2) return b.Build();
    float half = width * 0.5f, along = 0.f;
    Vector3 lastRight = Vec3::right;
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous to the next point, which averages a bend; at either
        // end the point itself stands in for the absent neighbour.
        Vector3 prev = centreLine[i == 0 ? 0 : i - 1], next = centreLine[std::min(i + 1, n - 1)];
        Vector3 t = next - prev;
        // Dropping the height keeps the cross section level on slopes.
        t.y = 0.f;
        Vector3 right =
            glm::dot(t, t) > 1e-12f ? glm::normalize(glm::cross(Vec3::up, t)) : lastRight;
        // Kept for a repeated point or vertical step, where no horizontal direction exists.
        lastRight = right;
        if (i > 0) along += glm::length(centreLine[i] - centreLine[i - 1]);
        // Twelve metres along a 6 m wide strip gives v = 2, two repeats of the texture.
        float v = width > 0.f ? along / width : 0.f;
        b.AddVertex(centreLine[i] - right * half, Vec3::up, {0, v});
        b.AddVertex(centreLine[i] + right * half, Vec3::up, {1, v});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Each point added a left then a right vertex, so point i owns 2i and 2i + 1.
        uint32_t l0 = i * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        b.AddTriangle(l0, l1, r1, Vec3::up);
        b.AddTriangle(l0, r1, r0, Vec3::up);
    }
    return b.Build();
}

} // namespace Primitives
