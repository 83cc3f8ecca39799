#pragma once
#include "gameplay/CameraDirector.h"
#include "gameplay/LevelDataScript.h"
#include "gameplay/LevelRun.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include <vector>

class MinimapRoute;
class MobileControls;
class VehicleController;
class VehicleCamera;
class Rigidbody;
class GameplayDashboard;
class LevelLifecycle;
class LevelResults;
class LevelNavigation;
class LevelObjectives;
class LevelOptions;
class LevelWeather;

// The coordinator of a level run: resolves the run at start (bus, mode,
// level), holds what every concern of the run shares (the bus, the level
// tables, the driving HUD, the chase camera's rig) and runs the concerns in
// order: the dashboard, the run's lifecycle, the result screen, navigation,
// objectives, in-level options and weather, each a component of its own on
// this object. One per gameplay scene.
class GameplayScript : public Behaviour {
    COMPONENT(GameplayScript)
public:
    static inline Ref<GameplayScript> instance;
    // Its start step runs before the player bus and the level components.
    int ExecutionOrder() const override { return -100; }

    Ref<GameObject> Environment;
    std::vector<Ref<GameObject>> TotalCars;
    int VehicleIndex = 0;
    Ref<GameObject> Player;
    std::vector<LevelDataScript> GameLevelCityMode, GameLevelOffroadMode, GameLevelHighwayMode;
    int LevelIndexCityMode = 0, LevelIndexOffroadMode = 0, LevelIndexHighwayMode = 0;
    Ref<MinimapRoute> MapRoutes;
    Ref<GameObject> DrivingControls; // the vehicle package's on-screen driving controls
    Ref<GameObject> VehicleCanvas;   // the vehicle package's canvas
    Ref<GameObject> MinimapCanvas;
    Ref<GameObject> CompleteSlicePanel, Fadeimage;
    Ref<GameObject> LoadingAdPanel; // the waiting panel around an interstitial
    // The chase camera: the rig with its VehicleCamera, the lens object.
    Ref<GameObject> DriveCameraLens, DriveCameraRig, DriveCameraView;
    // What scenery between the chase camera and the bus turns into.
    MaterialPtr transparentMaterial;

    // The concerns of the run (made on first use, all by the set-up step).
    GameplayDashboard& Dashboard();
    LevelLifecycle& Lifecycle();
    LevelResults& Results();
    LevelNavigation& Navigation();
    LevelObjectives& Objectives();
    LevelOptions& Options();
    LevelWeather& InLevelWeather();

    // The drivetrain, rigid body and chase camera of the active bus (null-safe).
    Ref<VehicleController> PlayerVehicle() const;
    Ref<Rigidbody> PlayerBody() const;
    Ref<VehicleCamera> ChaseCamera() const;
    Ref<MobileControls> Controls() const;
    void SetBodyKinematic(bool on);
    // The level run resolved at start, and the director of its views.
    const LevelRun& Run() const { return run; }
    CameraDirector& Director() { return director; }
    // A mode's level list in this scene and its running-level field.
    std::vector<LevelDataScript>& LevelsOf(GameMode mode);
    int& LevelIndexOf(GameMode mode);
    // The level group of the running level of `mode`, or null.
    GameObject* CurrentLevelGroup(GameMode mode);

    // What the player bus asks of the level while it stands at a stop.
    void ShowDrivingHud(bool on); // the driving controls and the minimap
    void ShowDrivingControls(bool on);
    void ShowFade(bool on);
    void ShowCompleteBanner();
    void ShowWaitingPanel(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    template <class T> T& Part(Ref<T>& slot);
    void ResolveRun();
    LevelRun run;
    CameraDirector director;
    Ref<GameplayDashboard> dashboard_;
    Ref<LevelLifecycle> lifecycle_;
    Ref<LevelResults> results_;
    Ref<LevelNavigation> navigation_;
    Ref<LevelObjectives> objectives_;
    Ref<LevelOptions> options_;
    Ref<LevelWeather> weather_;
};
