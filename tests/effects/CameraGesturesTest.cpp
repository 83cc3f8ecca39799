#include "content/Layers.h"
#include "effects/PinchAndZoom.h"
#include "effects/SmoothCameraRotation.h"
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/CameraDragArea.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/PlayerScript.h"
#include <gtest/gtest.h>

// The level's camera gestures: looking around the cabin by dragging, pinch
// and wheel zoom of the chase camera, two fingers on the drag area, and the
// chase camera moving on to its next view at a roadside obstacle.
namespace {
struct Driving {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    Driving() {
        gs.Dashboard().ActiveEngine();
        h.Step();
    }
    ~Driving() {
        Engine::Get().onPollInput.clear();
        Input::Reset();
    }
    CameraDragArea& drag() {
        return *h.find("Canvas/MobileControls/DragArea")->GetComponent<CameraDragArea>();
    }
    // Input that a frame's poll step feeds (the poll clears the wheel).
    void Feed(std::function<void()> fn) { Engine::Get().onPollInput.push_back(std::move(fn)); }
};
} // namespace

TEST(CameraGestures, CabinLookAroundTurnsWithinLimitsAndSpringsBack) {
    Driving d;
    d.gs.Options().ChangeCameraAngles(); // the cabin view
    d.h.Step();
    auto look = d.gs.Player->GetComponent<PlayerScript>()
                    ->InteriorCamera->GetComponent<SmoothCameraRotation>();
    ASSERT_TRUE(look);
    look->rotationSpeed = 2.f;
    d.drag().DragStep({100, 0});
    EXPECT_FLOAT_EQ(look->targetRotationY, 90.f); // clamped
    d.h.RunFor(0.3f);
    EXPECT_NEAR(look->currentRotationY, 90.f, 3.f);
    d.drag().EndDrag();
    d.h.RunFor(1.9f);
    EXPECT_FLOAT_EQ(look->targetRotationY, 90.f);
    d.h.RunFor(0.2f);
    EXPECT_FLOAT_EQ(look->targetRotationY, 0.f);
    d.h.RunFor(0.5f);
    EXPECT_NEAR(look->currentRotationY, 0.f, 2.f);

    // A new drag within the 2 s cancels the spring-back.
    d.drag().DragStep({20, 0});
    d.drag().EndDrag();
    d.h.RunFor(1.f);
    d.drag().DragStep({5, 0});
    d.h.RunFor(1.5f);
    EXPECT_FLOAT_EQ(look->targetRotationY, 50.f);

    // From +170 towards -170 it turns 20 degrees through 180.
    look->rotationLimits = {-180.f, 180.f};
    look->currentRotationY = 170.f;
    look->targetRotationY = -170.f;
    d.h.Step();
    EXPECT_GT(look->currentRotationY, 170.f);
}

TEST(CameraGestures, PinchAndWheelZoomTheChaseCameraWithinBounds) {
    Driving d;
    auto zoom = PinchAndZoom::instance;
    ASSERT_TRUE(zoom);
    VehicleCamera& cam = *d.gs.ChaseCamera();
    const float start = cam.followDistance;
    d.Feed([] { Input::AddScroll({0, 2}); }); // two notches up: closer
    d.h.Step();
    EXPECT_NEAR(cam.followDistance, start + 2.f * zoom->MouseZoomSpeed, 1e-3f);
    EXPECT_LT(cam.followDistance, start);
    Engine::Get().onPollInput.clear();

    // Fingers 100 then 110 pixels apart: z = (10000 - 12100) x 0.1 = -210,
    // and the bound keeps the distance at its minimum.
    zoom->TouchZoomSpeed = 0.1f;
    d.Feed([] {
        Touch a, b;
        a.fingerId = 0;
        a.position = {500, 500};
        a.deltaPosition = {-5, 0};
        b.fingerId = 1;
        b.position = {610, 500};
        b.deltaPosition = {5, 0};
        Input::SetTouches({a, b});
    });
    d.h.Step();
    EXPECT_FLOAT_EQ(cam.followDistance, zoom->ZoomMinBound);
    Engine::Get().onPollInput.clear();
    Input::SetTouches({});

    // Two fingers during a drag on the bus game's area are reported.
    auto two = PinchAndZoomBusGame::instance;
    ASSERT_TRUE(two);
    d.h.find("Canvas/MobileControls/DragArea")->GetComponent<EventTrigger>()->onDrag.Invoke(3, 0);
    d.Feed([] { Input::SetTouches({Touch{0, {100, 100}}, Touch{1, {300, 100}}}); });
    d.h.Step();
    EXPECT_TRUE(two->isPressing);
    EXPECT_TRUE(two->CheckTouch);
}

TEST(CameraGestures, AnObstacleMovesTheChaseCameraOnOnce) {
    Driving d;
    VehicleCamera& cam = *d.gs.ChaseCamera();
    d.h.RunFor(0.5f);
    ASSERT_EQ(cam.cameraMode, VehicleCamera::Chase) << "the start leaves the camera clear";
    GameObject* hide = d.gs.Player->GetChild(1);
    ASSERT_TRUE(hide->activeSelf());

    GameObject* post = GameObject::Create("Post");
    post->tag = "Obstacle";
    post->layer = Layers::SeeThrough;
    post->AddComponent<BoxCollider>()->size = {3, 3, 3};
    post->transform().SetPosition(d.gs.DriveCameraView->transform().position());
    d.h.Step(3);
    EXPECT_EQ(cam.cameraMode, VehicleCamera::High);
    EXPECT_EQ(post->tag, "Untagged");
    EXPECT_FALSE(hide->activeSelf());

    // Touching it again does nothing; the view button brings the chase view back.
    post->transform().SetPosition({0, -500, 0});
    d.h.Step(2);
    post->transform().SetPosition(d.gs.DriveCameraView->transform().position());
    d.h.Step(3);
    EXPECT_EQ(cam.cameraMode, VehicleCamera::High);
    d.gs.Options().ChangeCameraAngles();
    d.gs.Options().ChangeCameraAngles();
    EXPECT_EQ(cam.cameraMode, VehicleCamera::Chase);
}
