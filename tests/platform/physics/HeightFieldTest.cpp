#include "platform/physics/HeightField.h"
#include "PhysicsFixture.h"
#include "platform/physics/TerrainCollider.h"
#include <gtest/gtest.h>

// What stands on a sampled height stands on the collider: rays down onto
// the collider meet the field's own heights, inside cells on both sides of
// their diagonal and on the grid's points, and its normals.
TEST(HeightField, SamplesTheSurfaceThePhysicsCollidesWith) {
    PhysicsScene s;
    HeightField f = HeightField::Flat({-20, 10}, 4.f, 6, 5);
    for (int z = 0; z < f.resolutionZ; ++z)
        for (int x = 0; x < f.resolutionX; ++x)
            f.At(x, z) =
                3.f * std::sin(float(x) * 1.3f) + 2.f * float(z) + float((x * 7 + z * 3) % 5);
    GameObject* g = GameObject::Create("Ground");
    f.AddCollider(*g);
    s.FixedSteps(1);
    for (Vector2 p : {Vector2{-19.f, 11.f},
                      {-16.5f, 13.5f},
                      {-13.1f, 11.2f},
                      {-4.f, 18.f},
                      {-0.5f, 25.5f},
                      {-12.f, 14.f},
                      {-9.7f, 20.9f}}) {
        RayHit hit;
        ASSERT_TRUE(
            Physics::Raycast({p.x, 100, p.y}, {0, -1, 0}, 200.f, LayerMask::Everything(), &hit))
            << p.x << "," << p.y;
        EXPECT_NEAR(hit.point.y, f.Height(p.x, p.y), 1e-3f) << p.x << "," << p.y;
        EXPECT_NEAR(glm::dot(hit.normal, f.Normal(p.x, p.y)), 1.f, 1e-4f) << p.x << "," << p.y;
    }
    // Outside the grid: the nearest edge's height.
    EXPECT_FLOAT_EQ(f.Height(-100.f, 10.f), f.At(0, 0));
    EXPECT_FLOAT_EQ(f.Height(100.f, 100.f), f.At(5, 4));
    EXPECT_TRUE(f.Contains(0.f, 26.f));
    EXPECT_FALSE(f.Contains(0.1f, 26.f));
}
