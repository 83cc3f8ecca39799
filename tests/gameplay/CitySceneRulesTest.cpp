/*
 * Runs the City scene frame by frame and checks the rules of its dashboard, options, cameras,
 * weather and stops. Each test builds its own Harness through City(), which writes the saved
 * choices before the scene starts, and reaches the running level through Gs(). Input comes from
 * direct calls to button handlers, from pointer presses or from placing the bus on a trigger.
 * Timed rules are measured in frames of 1/60 s, so many expected times allow for a frame or so.
 */
#include "app/SavedState.h"
#include "effects/WeatherThundar.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerActions.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "player/Checkpoint.h"
#include "player/PlayerScript.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
// The real City scene on level `index`, one frame in.
Harness City(int index = 0, std::function<void()> more = {}) {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    // `more` runs after the mode and level are set, so it can add to them or replace them. Both
    // lambdas hold copies, as the hook outlives this argument list.
    o.before = [index, more] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(index);
        if (more) more();
    };
    Harness h(o);
    h.Step();
    return h;
}
// Looks the instance up on each call, so a test that builds several scenes in a loop reaches the
// current one. A City scene must be loaded, since the pointer is not checked.
GameplayScript& Gs() {
    return *GameplayScript::instance;
}
} // namespace

TEST(CityScene, HoldToStartNeedsTheFullHoldAndFreezesWhilePaused) {
    Harness h = City();
    GameObject* button = Gs().Dashboard().StartEnginebtn.get();
    PointerActions::Press(button);
    // About 1.573 s, just short of the 1.6 s hold. Letting go must also put the timer back to 0,
    // or short presses would add up.
    h.RunFor(1.59f - 1.f / 60.f);
    PointerActions::Release(button);
    h.Step();
    EXPECT_FALSE(Gs().Lifecycle().TimerStart);
    EXPECT_FALSE(Gs().PlayerVehicle()->engineRunning);
    EXPECT_EQ(Gs().Dashboard().timer, 0.f);

    PointerActions::Press(button);
    // 1 s before the pause and 0.7 s after it make 1.7 s, past the 1.6 s needed. Neither part is
    // enough alone, so the hold has to survive the pause, while the 3 s in between would be enough
    // if they counted.
    h.RunFor(1.f);
    Time::timeScale = 0.f;
    h.RunFor(3.f);
    EXPECT_FALSE(Gs().Lifecycle().TimerStart); // the hold does not count while paused
    Time::timeScale = 1.f;
    h.RunFor(0.7f);
    EXPECT_TRUE(Gs().Lifecycle().TimerStart);
    EXPECT_TRUE(Gs().PlayerVehicle()->engineRunning);
    EXPECT_FALSE(Gs().Dashboard().StartPanel->activeSelf());
    EXPECT_TRUE(Gs().DrivingControls->activeSelf());
}

// 1.6 s at 1/60 s a frame is 96 frames: the 96th frame of the hold starts the
// engine, not a 97th.
TEST(CityScene, HoldingTheEngineButtonFor96FramesStartsTheEngine) {
    Harness h = City();
    PointerActions::Press(Gs().Dashboard().StartEnginebtn.get());
    // 95 frames are 1.583 s, still under the limit.
    h.Step(95);
    EXPECT_FALSE(Gs().Lifecycle().TimerStart);
    h.Step();
    EXPECT_TRUE(Gs().Lifecycle().TimerStart);
    EXPECT_TRUE(Gs().PlayerVehicle()->engineRunning);
}

TEST(CityScene, IndicatorsFollowSteeringWithStrictThresholds) {
    struct Case {
        float steer;
        IndicatorState state;
        bool left, right;
    };
    Harness h = City();
    Gs().Dashboard().ActiveEngine();
    auto v = Gs().PlayerVehicle();
    // Exactly 0.5 either way is still straight; only a value beyond it lights a side.
    for (Case c : {Case{0.51f, IndicatorState::Right, false, true},
                   {0.5f, IndicatorState::Off, false, false},
                   {-0.5f, IndicatorState::Off, false, false},
                   {-0.51f, IndicatorState::Left, true, false}}) {
        // Both blinkers go dark first, so a lit one was lit by this case and not by the one
        // before.
        Gs().Dashboard().LeftBlinker->SetActive(false);
        Gs().Dashboard().RightBlinker->SetActive(false);
        v->steerInput = c.steer;
        Gs().Dashboard().CheckIndicatorsOnSteerInput();
        EXPECT_EQ(v->indicatorState, c.state) << c.steer;
        EXPECT_EQ(Gs().Dashboard().LeftBlinker->activeSelf(), c.left) << c.steer;
        EXPECT_EQ(Gs().Dashboard().RightBlinker->activeSelf(), c.right) << c.steer;
    }
}

// An indicator button's side blinks on the dashboard and the bus while the
// wheel is straight, until its button is pressed again or a turn past the
// threshold takes over and the way back to straight ends it.
TEST(CityScene, AnIndicatorButtonBlinksUntilPressedAgainOrATurnEndsIt) {
    Harness h = City();
    Gs().Dashboard().ActiveEngine();
    auto v = Gs().PlayerVehicle();
    Gs().Dashboard().OnLeftIndicator();
    // Two seconds without any steering: the button's choice must not be dropped just because the
    // wheel is straight.
    h.Step(120);
    EXPECT_TRUE(Gs().Dashboard().LeftBlinker->activeSelf());
    EXPECT_FALSE(Gs().Dashboard().RightBlinker->activeSelf());
    EXPECT_EQ(v->indicatorState, IndicatorState::Left);
    Gs().Dashboard().OnLeftIndicator();
    h.Step();
    EXPECT_FALSE(Gs().Dashboard().LeftBlinker->activeSelf());
    EXPECT_EQ(v->indicatorState, IndicatorState::Off);

    Gs().Dashboard().OnLeftIndicator();
    Gs().Dashboard().OnRightIndicator(); // the other side replaces it
    h.Step(30);
    EXPECT_FALSE(Gs().Dashboard().LeftBlinker->activeSelf());
    EXPECT_TRUE(Gs().Dashboard().RightBlinker->activeSelf());
    EXPECT_EQ(v->indicatorState, IndicatorState::Right);
    // 0.9 is past the 0.5 threshold and takes over from the button; 0 is the way back to straight
    // that ends it.
    for (float steer : {0.9f, 0.f}) {
        v->steerInput = steer;
        Gs().Dashboard().CheckIndicatorsOnSteerInput();
    }
    EXPECT_FALSE(Gs().Dashboard().RightBlinker->activeSelf())
        << "the turn did not end the indicator";
    EXPECT_EQ(v->indicatorState, IndicatorState::Off);
}

TEST(CityScene, SeatBeltMessagesFirstTimeAndAfter) {
    Harness h = City();
    // Three presses walk through three messages. The first also saves the belt as worn, which is
    // what tells it from the later ones.
    Gs().Dashboard().SeatbeltBtn();
    EXPECT_EQ(Gs().Dashboard().WarningText->text, "Reward Is Given On Seatbelt");
    EXPECT_EQ(Seatbelt.Get(), 1);
    EXPECT_FALSE(Gs().Dashboard().Fastenseatbelt->gameObject()->activeSelf());
    Gs().Dashboard().SeatbeltBtn();
    EXPECT_EQ(Gs().Dashboard().WarningText->text, "Safety First : Seat Belt Must Be Worn");
    EXPECT_TRUE(Gs().Dashboard().WearSeatBeltBtn->gameObject()->GetChild(0)->activeSelf());
    Gs().Dashboard().SeatbeltBtn();
    EXPECT_EQ(Gs().Dashboard().WarningText->text, "Now : Drive With Safety");
}

TEST(CityScene, LockedHornsAreWonByVideoAndTheSoundIsSetEitherWay) {
    Harness h = City();
    // With the video failing, the horn still changes to sound 1, but child 0 of its button stays
    // shown and the panel for a missing ad opens.
    h.ads().rewarded = FakeAdService::Rewarded::Fail;
    Gs().Dashboard().BusHornBtn(1);
    EXPECT_EQ(Gs().Dashboard().BusHorn->clip, Gs().Dashboard().BusHorns[1]);
    EXPECT_TRUE(Gs().Dashboard().BusHornBtnIndex[1]->GetChild(0)->activeSelf());
    EXPECT_TRUE(Gs().Dashboard().adnotavailpanel->activeSelf());
    h.ads().rewarded = FakeAdService::Rewarded::Succeed;
    // A video watched to the end clears the mark on button 2 alone; button 1 keeps its own from
    // the failed try.
    Gs().Dashboard().BusHornBtn(2);
    EXPECT_FALSE(Gs().Dashboard().BusHornBtnIndex[2]->GetChild(0)->activeSelf());
    EXPECT_TRUE(Gs().Dashboard().BusHornBtnIndex[1]->GetChild(0)->activeSelf());
}

TEST(CityScene, ControlsQualityAndSave) {
    Harness h = City();
    Gs().Options().GameControls(1);
    EXPECT_EQ(Gs().Controls()->mode(), MobileControls::TouchScreen);
    EXPECT_EQ(ControlIndex.Get(), 1);
    // Steps from control 1 to control 0, and saves the new index at once.
    Gs().Options().ChangeControl();
    EXPECT_EQ(Gs().Controls()->mode(), MobileControls::SteeringWheel);
    EXPECT_EQ(ControlIndex.Get(), 0);
    EXPECT_TRUE(Gs().Options().SteeringControl->GetChild(1)->activeSelf());
    // An index outside the known controls leaves the saved 0 alone, yet the highlight of the
    // earlier choice goes off.
    Gs().Options().GameControls(7);
    EXPECT_EQ(ControlIndex.Get(), 0); // invalid: nothing saved
    EXPECT_FALSE(Gs().Options().SteeringControl->GetChild(1)->activeSelf());
    Gs().Options().GameQuality(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Gs().Options().HighBG->GetChild(0)->activeSelf());
    Gs().Options().GameControls(1);
    // The quality was already applied by GameQuality(2); after this call the saved index has to
    // match it.
    Gs().Options().SettingSave();
    EXPECT_EQ(QualityIndex.Get(), 2);
    EXPECT_EQ(ControlIndex.Get(), 1);
}

TEST(CityScene, ChaseCameraIsPlacedForEachBus) {
    struct Case {
        int bus;
        float distance, height;
    };
    // Buses 2, 3 and 6 share one placing. Bus 1 and bus 5 have the same distance but differ in
    // height.
    for (Case c : {Case{0, 14, 4.0f},
                   {1, 15, 4.3f},
                   {2, 17, 4.5f},
                   {3, 17, 4.5f},
                   {5, 15, 4.5f},
                   {6, 17, 4.5f}}) {
        // The bus is chosen before the scene starts, because the camera gets its placing while the
        // level sets up.
        Harness h = City(0, [c] { Vehicle.Set(c.bus); });
        auto cam = Gs().ChaseCamera();
        EXPECT_FLOAT_EQ(cam->followDistance, c.distance) << c.bus;
        EXPECT_FLOAT_EQ(cam->followHeight, c.height) << c.bus;
        // The zoom-out after a stop ends at the bus's own distance.
        PlayerScript::instance->ZoomOutCamAccordingVehicleIndex();
        h.RunFor(2.2f);
        // Bus 5 is the exception: it starts at 15 but its zoom-out ends at 15.5.
        float end = c.bus == 5 ? 15.5f : c.distance;
        EXPECT_FLOAT_EQ(cam->followDistance, end) << c.bus;
    }
}

// The director owns the views: the camera button steps chase -> cabin ->
// chase, and a stop camera darkens the chase lens until the stop ends.
TEST(CityScene, CameraDirectorStepsTheViewsAndTheStopCameras) {
    Harness h = City(0, [] { Vehicle.Set(2); });
    auto ps = PlayerScript::instance;
    auto lens = Gs().DriveCameraView->GetComponent<Camera>();
    auto cam = Gs().ChaseCamera();
    CameraDirector& director = Gs().Director();
    // Moves the camera off its 17 m first, so finding 17 again after the cabin view proves a reset
    // and not just that nothing changed.
    Gs().Options().ZoomOut();
    EXPECT_FLOAT_EQ(cam->followDistance, 17.f + Gs().Options().zoomStep);

    Gs().Options().ChangeCameraAngles();
    EXPECT_TRUE(director.InCabin());
    EXPECT_TRUE(ps->InteriorCamera->activeSelf());
    EXPECT_TRUE(ps->DriverWithSteering->activeSelf());
    EXPECT_FALSE(ps->Streeing->activeSelf());
    // Only the lens component is switched off, so the chase camera can be lit again without being
    // rebuilt.
    EXPECT_FALSE(lens->enabled());
    Gs().Options().ChangeCameraAngles();
    EXPECT_FALSE(director.InCabin());
    EXPECT_FALSE(ps->InteriorCamera->activeSelf());
    EXPECT_TRUE(ps->Streeing->activeSelf());
    EXPECT_TRUE(lens->enabled());
    EXPECT_FLOAT_EQ(cam->followDistance, 17.f); // back on the bus's own row
    EXPECT_EQ(Gs().Options().Cameraindex, 0);

    // CameraZoomIn() and MoveAgain() are the two ends of a stop: the first hands the view to the
    // stop camera, the second gives it back.
    ps->CameraZoomIn();
    EXPECT_TRUE(ps->BusCameraOnPick->activeSelf());
    EXPECT_FALSE(lens->enabled());
    ps->MoveAgain();
    EXPECT_FALSE(ps->BusCameraOnPick->activeSelf());
    EXPECT_TRUE(lens->enabled());
    // Long enough for the zoom-out after the stop to finish at the bus's own distance.
    h.RunFor(2.2f);
    EXPECT_FLOAT_EQ(cam->followDistance, 17.f);
}

TEST(CityScene, CheckpointsInOrderMoveTheRespawnPoint) {
    Harness h = City(0);
    auto list = Checkpoint::instance;
    ASSERT_TRUE(list);
    ASSERT_GE(list->checkpoints.size(), 2u);
    EXPECT_TRUE(list->checkpoints[0]->gameObject()->activeSelf());
    EXPECT_FALSE(list->checkpoints[1]->gameObject()->activeSelf());
    auto ps = PlayerScript::instance;
    GameObject* first = list->checkpoints[0]->gameObject();
    Vector3 at = first->transform().position();
    // Drive the bus into the first checkpoint.
    Gs().Player->transform().SetPosition(at + Vector3(0, 0.5f, -10));
    // The bus first stands 10 units away for two frames and is then set down inside, so that the
    // trigger sees it enter.
    Gs().Player->transform().SetRotation(first->transform().rotation());
    h.Step(2);
    Gs().Player->transform().SetPosition(at + Vector3(0, 0.5f, 0));
    h.Step(3);
    EXPECT_EQ(ps->count, 1);
    // A passed checkpoint loses its tag and goes inactive, so it cannot count twice, and the next
    // one in the list appears.
    EXPECT_EQ(first->tag, "Untagged");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(list->checkpoints[1]->gameObject()->activeSelf());
    // The respawn point is the checkpoint's own transform, which stays usable after its object is
    // inactive.
    EXPECT_EQ(ps->TempLoc.get(), &first->transform());
    // The respawn puts the bus 2 units above it.
    Gs().Dashboard().RespawnVehicle();
    EXPECT_NEAR(Gs().Player->transform().position().y, at.y + 2.f, 1e-3f);
}

TEST(CityScene, CommercialBreakCountsDownFiveToOne) {
    Harness h = City();
    auto ps = PlayerScript::instance;
    std::vector<std::string> shown;
    ps->StartCountdown();
    // 360 frames are 6 s, one more than the five numbers need.
    for (int i = 0; i < 60 * 6; ++i) {
        h.Step();
        const std::string& t = ps->countdownText->text;
        // Keeps a text only when it differs from the last one kept, so a number shown for many
        // frames is listed once, and blank text is skipped.
        if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(ps->CommercialBreakPanel->activeSelf());
    EXPECT_EQ(h.ads().Count("ShowInterstitial"), 1);
}

TEST(CityScene, StormFlashesAndThundersOnSchedule) {
    // Weather 3 is the storm.
    Harness h = City(0, [] { Weather.Set(3); });
    auto sun = Gs().InLevelWeather().DirectionalLight;
    std::vector<float> intensities;
    for (int i = 0; i < 36; ++i) { // the first 0.6 s
        // Read before each step, so the first value is the light as the scene set it. Runs of
        // equal values collapse to one, leaving just the order of the flashes.
        float v = sun->intensity;
        if (intensities.empty() || intensities.back() != v) intensities.push_back(v);
        h.Step();
    }
    EXPECT_EQ(intensities, (std::vector<float>{1.f, 0.5f, 1.f, 0.5f}));
    h.RunFor(4.6f); // 5.2 s after the storm began
    EXPECT_TRUE(Gs().InLevelWeather().Thunder1->activeSelf());
    // 5.2 s + 1.9 s = 7.1 s, by which time the first thunder is over.
    h.RunFor(1.9f);
    EXPECT_FALSE(Gs().InLevelWeather().Thunder1->activeSelf());
    // Taking off the 7.1 s already run lands 0.1 s after the 30.75 s mark of the second thunder.
    h.RunFor(30.75f - 7.1f + 0.1f);
    EXPECT_TRUE(Gs().InLevelWeather().Thunder2->activeSelf());
}

TEST(CityScene, ASecondFuelStopReleasesRightAfterItsFade) {
    Harness h = City(1); // level 2 has a fuel stop
    auto ps = PlayerScript::instance;
    auto body = Gs().PlayerBody();
    GameObject* fuel = h.find("Levels/Level2/FuelStop");
    ASSERT_TRUE(fuel);
    // A second fuel stop further along the same road.
    GameObject* second =
        GameObject::Instantiate(fuel, fuel->transform().position() + Vector3(0, 0, 60),
                                fuel->transform().rotation(), fuel->parent());
    // Sets the bus down on the stop's first child and returns the 0.05 s those three frames took,
    // so `t` counts from the moment of placing.
    auto refuel = [&](GameObject* stop) {
        Vector3 at = stop->GetChild(0)->transform().position();
        Gs().Player->transform().SetPosition(at + Vector3(0, 0.6f, 0));
        Gs().Player->transform().SetRotation(stop->transform().rotation());
        h.Step(3);
        EXPECT_TRUE(body->isKinematic); // held
        return 3.f / 60.f;
    };
    float t = refuel(fuel);
    // A bus that is never released leaves the loop at 30 s instead of hanging the test.
    for (; body->isKinematic && t < 30.f; t += 1.f / 60.f) h.Step();
    EXPECT_GT(t, 5.2f + 10.f); // the fade, then the gauge fills from empty
    EXPECT_GE(ps->RefillImage->fillAmount(), 0.95f);

    // The gauge is still full from the first stop, so only the fade of about 5.2 s is left to wait
    // for.
    t = refuel(second);
    for (; body->isKinematic && t < 30.f; t += 1.f / 60.f) h.Step();
    EXPECT_LT(t, 5.2f + 0.2f); // already full: released at the first tick after the fade
    EXPECT_GT(t, 5.0f);
}

// The final stop shows the completion banner and completes the level (coins
// credited, banner gone) 6 s later, not sooner.
TEST(CityScene, FinalStopCompletesTheLevelSixSecondsAfterItsBanner) {
    Harness h = City();
    Gs().Dashboard().ActiveEngine();
    h.Step();
    GameObject* finish = Gs().Run().LevelGroup()->FindChild("FinishStop/Trigger");
    ASSERT_TRUE(finish);
    // The trigger is activated and its collider handed straight to the player, which spares
    // driving the whole route.
    finish->SetActive(true);
    const int before = Score.Get();
    PlayerScript::instance->OnTriggerEnter(*finish->GetComponent<Collider>());
    float t = 0.f, banner = -1.f, complete = -1.f;
    // Ends at the first change of the score, or after 12 s if none comes; `complete` then stays
    // negative and the ASSERT below fails.
    while (t < 12.f && complete < 0.f) {
        h.Step();
        t += h.frameDelta;
        if (banner < 0.f && Gs().CompleteSlicePanel->activeSelf()) banner = t;
        if (Score.Get() != before) {
            complete = t;
            // The 1000 coins must arrive in one go, in the same frame in which the banner goes.
            EXPECT_EQ(Score.Get(), before + 1000);
            EXPECT_FALSE(Gs().CompleteSlicePanel->activeSelf());
        }
    }
    ASSERT_GT(banner, 0.f);
    ASSERT_GT(complete, 0.f);
    // Both moments are read after a whole frame, so the gap may be off by a frame: 1.5 frames are
    // allowed.
    EXPECT_NEAR(complete - banner, 6.f, 1.5f / 60.f);
}

// The zoom buttons move the chase camera within 8 to 30 m, however often
// they are pressed.
TEST(CityScene, ZoomButtonsKeepTheChaseCameraBetweenEightAndThirtyMetres) {
    Harness h = City();
    auto cam = Gs().ChaseCamera();
    for (int i = 0; i < 20; ++i) Gs().Options().ZoomOut();
    EXPECT_FLOAT_EQ(cam->followDistance, 30.f);
    // Starts from the far limit, so these presses cross the whole range.
    for (int i = 0; i < 20; ++i) Gs().Options().ZoomIn();
    EXPECT_FLOAT_EQ(cam->followDistance, 8.f);
}

// A night run starts with the bus's low beams on; any other weather leaves
// them off.
TEST(CityScene, NightStartsTheBusWithItsLowBeams) {
    // 4 is night. Each weather needs a scene of its own, because the lights are set as the run
    // starts.
    for (int weather : {0, 3, 4}) {
        Harness h = City(0, [weather] { SavedState::Weather.Set(weather); });
        auto bus = Gs().PlayerVehicle();
        EXPECT_EQ(bus->lowBeamHeadLightsOn, weather == 4) << weather;
        EXPECT_FALSE(bus->highBeamHeadLightsOn) << weather;
    }
}
