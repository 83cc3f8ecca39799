/*
 * Places a camera rig near a bus and compares the rig's pose with the bus after a step. The camera
 * reads its target, distance, orbit and view when it updates, so settings are changed first and
 * the pose is read after a step. The bus starts out facing +Z, so behind it is towards -Z.
 */
#include "platform/vehicle/VehicleCamera.h"
#include "BusFixture.h"
#include <gtest/gtest.h>

TEST(VehicleCamera, FollowsBehindAndAboveAndOrbits) {
    BusOnGround s;
    GameObject* rig = GameObject::Create("CameraRig");
    auto* cam = rig->AddComponent<VehicleCamera>();
    cam->target = Ref<VehicleController>(s.vc);
    // Set explicitly because the expected positions below are worked out from these two numbers.
    cam->followDistance = 15.f;
    cam->followHeight = 4.3f;
    s.Step();
    Vector3 bus = s.pos();
    Vector3 p = rig->transform().position();
    // A single step is enough, so the first update must put the camera in place, not ease it there
    // from the origin.
    EXPECT_NEAR(p.z, bus.z - 15.f, 0.05f);
    EXPECT_NEAR(p.x, bus.x, 0.05f);
    EXPECT_NEAR(p.y, bus.y + 4.3f, 0.05f);
    EXPECT_GT(rig->transform().forward().z, 0.9f); // looks at the bus
    // A quarter orbit to the right puts the camera on the bus's left side,
    // still 15 m away, looking across it.
    cam->orbitX = 90.f;
    s.Step();
    p = rig->transform().position();
    EXPECT_NEAR(p.x, s.pos().x - 15.f, 0.1f);
    EXPECT_NEAR(p.z, s.pos().z, 0.1f);
    // Driving off, it keeps behind.
    cam->ResetOrbit();
    s.vc->throttleInput = 1.f;
    s.RunFor(6.f);
    p = rig->transform().position();
    EXPECT_LT(p.z, s.pos().z - 12.f);
    // The window is 3 m either side of the 15 m distance, which leaves room for lag while the bus
    // accelerates.
    EXPECT_GT(p.z, s.pos().z - 18.f);
}

TEST(VehicleCamera, ChangeCameraCyclesTheViews) {
    BusOnGround s;
    GameObject* rig = GameObject::Create("CameraRig");
    auto* cam = rig->AddComponent<VehicleCamera>();
    cam->target = Ref<VehicleController>(s.vc);
    std::vector<int> seen;
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        s.Step();
        seen.push_back(cam->cameraMode);
        heights.push_back(rig->transform().position().y);
        // The view is read before it is changed, so four reads see the start and three changes,
        // the last of them wrapping from 2 to 0.
        cam->ChangeCamera();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_GT(heights[1], heights[0] + 5.f); // high view
    // The loop's last change has had no step yet, so the rig still stands where view 0 put it.
    EXPECT_NEAR(rig->transform().position().y, heights[0], 0.01f);
}

TEST(VehicleCamera, HighViewIsARaisedChaseViewOfTheBusAndTheRoadAhead) {
    BusOnGround s;
    GameObject* rig = GameObject::Create("CameraRig");
    auto* cam = rig->AddComponent<VehicleCamera>();
    cam->target = Ref<VehicleController>(s.vc);
    for (float zoom : {8.f, 14.f, 30.f}) { // the pinch's range
        cam->followDistance = zoom;
        cam->cameraMode = VehicleCamera::High;
        // Zoom and view are set before this, so the pose read below belongs to the current zoom
        // and not to the previous pass.
        cam->Snap();
        s.Step();
        const Transform& t = rig->transform();
        // Forward has length 1, so its downward part is the sine of the pitch: a y of -0.5 means
        // looking down by 30 degrees.
        const float pitch = std::asin(-t.forward().y) * Mathf::Rad2Deg;
        EXPECT_GT(pitch, 8.f) << zoom;
        EXPECT_LT(pitch, 35.f) << zoom << ": not a view from above";
        // Angle between the middle of the view and a point; 0 means the camera looks straight at
        // it. Both vectors have length 1, so their dot product is the cosine.
        auto angleTo = [&](Vector3 p) {
            return std::acos(glm::dot(glm::normalize(p - t.position()), t.forward())) *
                   Mathf::Rad2Deg;
        };
        EXPECT_LT(angleTo(s.pos()), 20.f) << zoom << ": the bus in view";
        EXPECT_LT(angleTo(s.pos() + s.vc->transform().forward() * 40.f), 20.f)
            << zoom << ": the road ahead in view";
    }
}
