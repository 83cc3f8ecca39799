#include "platform/render/Primitives.h"
#include <gtest/gtest.h>

namespace {
struct Case {
    const char* name;
    MeshPtr mesh;
    Vector3 inside; // a point inside the solid; faces must point away from it
    Vector3 min, max;
};

// Every triangle is clockwise from outside (its cross product points away
// from the inside point) and its stored vertex normals agree with it.
void ExpectOutwardFaces(const Case& c) {
    const Mesh& m = *c.mesh;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << c.name;
    ASSERT_EQ(m.uvs.size(), m.vertices.size()) << c.name;
    ASSERT_GT(m.triangleCount(), 0u) << c.name;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                d = m.vertices[m.indices[i + 2]];
        Vector3 n = glm::cross(b - a, d - a);
        ASSERT_GT(glm::length(n), 1e-7f) << c.name << " degenerate triangle " << i / 3;
        Vector3 centroid = (a + b + d) / 3.f;
        EXPECT_GT(glm::dot(n, centroid - c.inside), 0.f) << c.name << " triangle " << i / 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(m.normals[m.indices[i + size_t(k)]], n), 0.f) << c.name;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.boundsMin[k], c.min[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(m.boundsMax[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }
}
} // namespace

TEST(Primitives, SolidsFaceOutwardWithDocumentedPlacement) {
    const Case cases[] = {
        {"box", Primitives::Box({2, 4, 6}), {0, 0, 0}, {-1, -2, -3}, {1, 2, 3}},
        {"cylinder",
         Primitives::Cylinder(0.5f, 3, 8),
         {0, 1.5f, 0},
         {-0.5f, 0, -0.5f},
         {0.5f, 3, 0.5f}},
        {"cone", Primitives::Cone(1, 2, 4), {0, 0.5f, 0}, {-1, 0, -1}, {1, 2, 1}},
        {"sphere", Primitives::Sphere(2, 12), {0, 0, 0}, {-2, -2, -2}, {2, 2, 2}},
        // A thin plane: "inside" just below it, so every face must point up.
        {"plane", Primitives::Plane(10, 4, 3), {0, -1, 0}, {-5, 0, -2}, {5, 0, 2}},
    };
    for (const Case& c : cases) ExpectOutwardFaces(c);
}

TEST(Primitives, WindingMatchesRecalculateNormals) {
    MeshPtr box = Primitives::Box({1, 1, 1});
    std::vector<Vector3> built = box->normals;
    box->RecalculateNormals();
    for (size_t i = 0; i < built.size(); ++i) EXPECT_GT(glm::dot(built[i], box->normals[i]), 0.99f);
}

TEST(Primitives, RoadStripFollowsCentreLine) {
    // An L-shaped road: along +Z, then turning right towards +X.
    std::vector<Vector3> line{{0, 1, 0}, {0, 1, 10}, {10, 1, 10}};
    MeshPtr road = Primitives::RoadStrip(line, 4);
    ASSERT_EQ(road->vertices.size(), 6u);
    EXPECT_EQ(road->triangleCount(), 4u);
    // First pair straddles the start: left is -X, right is +X (u 0 and 1).
    EXPECT_NEAR(road->vertices[0].x, -2.f, 1e-5f);
    EXPECT_NEAR(road->vertices[1].x, 2.f, 1e-5f);
    EXPECT_FLOAT_EQ(road->vertices[0].y, 1.f);
    // At the end, heading +X, right is -Z.
    EXPECT_NEAR(road->vertices[5].z, 8.f, 1e-5f);
    // v counts widths travelled: 20 m at 4 m wide.
    EXPECT_NEAR(road->uvs[5].y, 5.f, 1e-5f);
    ExpectOutwardFaces({"road", road, {0, 0, 0}, road->boundsMin, road->boundsMax});

    EXPECT_EQ(Primitives::RoadStrip({{0, 0, 0}}, 4)->triangleCount(), 0u);
    // Repeated points must not produce NaNs.
    MeshPtr dup = Primitives::RoadStrip({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 2);
    for (Vector3 v : dup->vertices) EXPECT_FALSE(std::isnan(v.x));
}
