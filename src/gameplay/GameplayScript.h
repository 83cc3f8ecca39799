#pragma once
#include "gameplay/CameraDirector.h"
#include "gameplay/LevelDataScript.h"
#include "gameplay/LevelRun.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/vehicle/IndicatorState.h"
#include <functional>
#include <string>
#include <vector>

class Text;
class Image;
class Slider;
class Button;
class CanvasGroup;
class Animator;
class Light;
class MinimapRoute;
class MobileControls;
class VehicleController;
class SurfaceGrip;
class VehicleCamera;
class Rigidbody;

// The hub of a level run: sets up the chosen bus, level and weather, runs the
// dashboard, options, objectives and navigation, and ends the run in success
// or failure. One per gameplay scene; split over files by theme.
class GameplayScript : public Behaviour {
    COMPONENT(GameplayScript)
public:
    static inline Ref<GameplayScript> instance;
    // Its start step runs before the player bus and the level components.
    int ExecutionOrder() const override { return -100; }

    // --- Level run (lifecycle) ---
    Ref<GameObject> Environment;
    std::vector<Ref<GameObject>> TotalCars;
    int VehicleIndex = 0;
    Ref<GameObject> Player;
    std::vector<LevelDataScript> GameLevelCityMode, GameLevelOffroadMode, GameLevelHighwayMode;
    int LevelIndexCityMode = 0, LevelIndexOffroadMode = 0, LevelIndexHighwayMode = 0;
    int HighwayCurrentLevelindex = 0;
    Ref<Text> LevelNumText;
    Ref<MinimapRoute> MapRoutes;
    Ref<GameObject> Gearup, Geardown;
    bool TimerStart = false;
    Ref<Image> HealthFillbar, FuelFillbar;
    bool isHolding = false;
    float timer = 0.f;
    float holdTime = 1.6f;
    Ref<GameObject> DrivingControls; // the vehicle package's on-screen driving controls
    Ref<GameObject> VehicleCanvas;   // the vehicle package's canvas
    Ref<GameObject> MinimapCanvas;
    Ref<GameObject> ThunderPanel, ThundarWeatherManager;
    Ref<GameObject> CompleteSlicePanel, GameOverPanel;
    Ref<AudioSource> Levelfailsound;
    Ref<GameObject> LoadingAdPanel;
    int LvlTime = 0, LvlCoin = 0, TotalEarnedCoins = 0;
    // The level countdown; GameTimer() runs it each frame while the engine runs.
    float GameTime = 300.f;
    bool RunLevelTimer = true;
    Ref<Text> LevelTimerText;
    Ref<GameObject> Fadeimage;
    // What scenery between the chase camera and the bus turns into.
    MaterialPtr transparentMaterial;

    void GameComplete();
    void GameOver();
    void GameTimer();

    // --- Results and rewards ---
    Ref<GameObject> GameCompleteCanvas, GameCompletePanel, rateUsPanel, Thanks;
    std::vector<Ref<GameObject>> RateUsExit;
    Ref<Text> LvlCoinBonus, LvlTimeBonus, TotalCoins, DoubleTotalCoins;
    float CounterLvlCoin = 0.f, CounterLvlTime = 0.f, CounterTotalEarnedCoins = 0.f;
    std::vector<Ref<GameObject>> TotalStars;
    std::vector<Ref<Button>> CompleteRewardAllBtns, FailRewardAllBtns;

    void CheckRateUsExit(int RateIndex);
    void RateUsLaterClick();
    void OnThirdCounter();
    void StarsDisable();
    void OnCompleteReward();
    void OnFailReward();
    void RewardAdForComplete();
    void RewardAdForFail();
    void GiveRewardOnComplete();
    void GiveRewardOnFail();
    void RestartOnFailReward();
    void RewardNotAvailable1();

    // --- Navigation ---
    Ref<GameObject> LoadingPanel, LoadingPanel1;
    Ref<Slider> slider, Loading1Slider;
    Ref<Text> LoadingText, LoadingText1;
    Ref<GameObject> LoadingAdPanel1, LoadingAdPanelGameplay, PausePanel;

    void PauseBtn();
    void ResumeBtn();
    void RestartBtn();
    void HomeBtn();
    void RestartBtnOnComplete();
    void HomeBtnOnComplete();
    void NextBtn();
    void ShowInterstitialWithLoading();
    void ShowInterstitialWithLoading1();
    void ShowInterstitialWithLoadingForNext();
    void ShowInterstitialDuringGameplay();

    // --- Dashboard ---
    Ref<GameObject> StartPanel, StartEnginebtn, Fillbar1, Fillbar2;
    bool IndicatorsCheck = false;
    Ref<Animator> EngineBtn;
    Ref<AudioSource> EngineSound;
    int Engineindex = 0;
    Ref<Button> WearSeatBeltBtn;
    std::string SeatbeltOn = "seatbelt_on", SeatbeltOff = "seatbelt_off";
    Ref<AudioSource> Fastenseatbelt;
    Ref<Text> WarningText;
    // What the warning says: belt off, belt first fastened, belt on again.
    static constexpr const char* BeltMustBeWorn = "Safety First : Seat Belt Must Be Worn";
    static constexpr const char* BeltRewarded = "Reward Is Given On Seatbelt";
    static constexpr const char* BeltOnAgain = "Now : Drive With Safety";
    int Seatbeltindex = 0;
    Ref<GameObject> LeftBlinker, RightBlinker;
    // The side an indicator button switched on (Off, Left or Right): it blinks
    // until its button is pressed again or a turn past the steering threshold
    // takes over (the automatic indicators then end it on the way back).
    IndicatorState chosenIndicator = IndicatorState::Off;
    Ref<AudioSource> BusHorn;
    std::vector<AudioClipPtr> BusHorns;
    std::vector<Ref<GameObject>> BusHornBtnIndex;
    Ref<GameObject> internetpanel, adnotavailpanel, internetpanel1, adnotavailpanel1;
    Ref<GameObject> HazardLights; // the hazard button's lamp
    Ref<Image> HeadlightStatus;

    void StartHolding();
    void StopHolding();
    void ActiveEngine();
    void OnEngineChange();
    void EngineOn();
    void EngineOff();
    void SeatbeltBtn();
    void CheckIndicatorsOnSteerInput();
    void OnLeftIndicator();
    void OnRightIndicator();
    void OnDisableIndicators();
    void ChooseIndicator(IndicatorState side);
    void ForHazardLight();
    void BusHornBtn(int index);
    void GiveHornReward1();
    void GiveHornReward2();
    void HandBreakDown();
    void HandBreakUp();
    void UsePlayerHealth();
    void UseFuel();
    void ShowRewardAdOnRespawnVehicle();
    void RespawnVehicle();
    void rigidBodyInterpolate();
    void NoInternet();
    void RewardNotAvailable();
    void NetPanelsOff();
    void HeadLightsBtn();
    // Click sound (unless `silent`), network check, rewarded video; the shared
    // gate of every rewarded unlock inside a level.
    void RewardedGate(std::function<void()> onSuccess, bool silent = false);

    // --- Options and camera ---
    Ref<GameObject> TouchControl, SteeringControl;
    int CIndexCount = 0;
    Ref<GameObject> LowBG, MediumBG, HighBG;
    int QIndex = 0;
    Ref<Slider> SoundSlider, MusicSlider, FarViewSlider;
    Ref<Text> CameraFarText;
    Ref<AudioSource> MusicSound; // the radio
    AudioClipPtr Music1, Music2, Music3;
    int MusicBtnCounter = 0, musicbtncounter = 0;
    int musicbtnmax = 3;
    bool MusicStatus = true;
    Ref<GameObject> MusicLeftBtn, MusicRightBtn, MusicPlay, MusicPause;
    int Cameraindex = 0;
    bool InteriorCamera = false;
    Ref<GameObject> DriveCameraLens, DriveCameraRig, DriveCameraView;
    Ref<CanvasGroup> MainCanvas, DashboardCanvas;
    float zoomStep = 2.f;

    void GameControls(int CNum);
    void ChangeControl();
    void ShowRewardAdOnChangeControlClick();
    void GameQuality(int QNum);
    void UpdateSound();
    void UpdateMusic();
    void UpdateCameraFar();
    void SettingSave();
    void GpMusicOn();
    void GpMusicOff();
    void MusicNextBtn();
    void OnMusicRightBtn();
    void OnMusicLeftBtn();
    void ShowRewardAdOnMusicRightClick();
    void ShowRewardAdOnMusicLeftClick();
    void CheckMusicState();
    void MusicPlayBtn();
    void MusicPauseBtn();
    void ChangeCameraAngles();
    void ShowRewardAdOnCameraClick();
    void CamPositionAccordingVehicle();
    void CanvasOnPick();
    void CanvasOnDrop();
    void ZoomIn();
    void ZoomOut();

    // --- Objectives ---
    Ref<GameObject> HintBar;
    Ref<Text> HintStatementText;
    std::string LevelStatementString;
    int Hintindex = 0;

    void HintBtn();
    void CheckObjectiveStatement();
    void ActiveNextArrows();

    // --- Weather ---
    Ref<GameObject> Rain, Snow, Wind;
    Ref<Light> DirectionalLight, NightDirectionalLight;
    std::vector<MaterialPtr> TotalSkybox;
    std::vector<Ref<Button>> WeatherBtns;
    int myWeatherIndex = 0;
    int weatherindex = 0;
    Ref<GameObject> Thunder1, Thunder2;
    Ref<AudioSource> ThunderSound;
    AudioClipPtr ThunderClip;
    static inline std::vector<std::function<void(int)>> OnWeatherChanged;
    // Ambient light and fog of each weather (optional, by weather index).
    std::vector<Color> WeatherAmbient;
    std::vector<float> WeatherFogDensity;
    // The tyre grip of each weather on the scene's ground (optional).
    Ref<SurfaceGrip> Grip;
    std::vector<float> WeatherGrip;

    void Weather(int index);
    void DisableWeatherBtns();
    void SelectWeather(int wIndex);
    void WeatherBtnClick();
    void WeatherReward();

    // The drivetrain, rigid body and chase camera of the active bus (null-safe).
    Ref<VehicleController> PlayerVehicle() const;
    Ref<Rigidbody> PlayerBody() const;
    Ref<VehicleCamera> ChaseCamera() const;
    Ref<MobileControls> Controls() const;
    // The level run resolved at start, and the director of its views.
    const LevelRun& Run() const { return run; }
    CameraDirector& Director() { return director; }
    // A mode's level list in this scene and its running-level field.
    std::vector<LevelDataScript>& LevelsOf(GameMode mode);
    int& LevelIndexOf(GameMode mode);
    // The level group of the running level of `mode`, or null.
    GameObject* CurrentLevelGroup(GameMode mode);

    // What the player bus asks of the controller during its stops.
    void ShowDrivingHud(bool on); // the driving controls and the minimap
    void ShowDrivingControls(bool on);
    void ShowFade(bool on);
    void ShowCompleteBanner();
    void ShowWaitingPanel(bool on);
    // The third-leg switch after refuelling, where the run's level has one.
    void ActiveNextArrowsAfterFuel();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ResolveRun();
    void ActivateLevel();
    void ForNextLevel();
    void NextLevel();
    void SwitchLeg(GameMode mode, int fromLeg, int toLeg, int marker);
    void SetBodyKinematic(bool on);
    Routine GearIndicator();
    Routine FailureSequence();
    Routine ResultSequence();
    Routine Counters();
    Routine CountUp(float& counter, int target, float perSecond, Ref<Text> label);
    Routine PauseRoutine();
    Routine ResumeRoutine();
    Routine RestartRoutine(Ref<Slider> bar, Ref<Text> label);
    Routine HomeRoutine(Ref<GameObject> panel, Ref<Slider> bar, Ref<Text> label);
    Routine NextRoutine(const ModeRow& row);
    Routine FadeCanvases(bool in);
    Routine MusicAfter(float seconds);
    Routine InterpolateAfter(float seconds);
    void StartTimedLoadOfMenu();
    AsyncOperation async;
    LevelRun run;
    CameraDirector director;
    double heldSeconds = 0.0; // the engine button's hold, summed exactly
};
