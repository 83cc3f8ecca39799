#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/IndicatorState.h"
#include <functional>
#include <string>
#include <vector>

class Text;
class Image;
class Button;
class Animator;

// The driver's dashboard: hold-to-start and the engine switch, the seat belt,
// indicators and hazard lights, horns, headlights, handbrake, the health and
// fuel gauges, the respawn, and the rewarded-video gate with its notices that
// every rewarded unlock inside a level shares.
class GameplayDashboard : public GameplayPart {
    COMPONENT(GameplayDashboard)
public:
    Ref<GameObject> StartPanel, StartEnginebtn, Fillbar1, Fillbar2;
    bool isHolding = false;
    float timer = 0.f;
    float holdTime = 1.6f;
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
    Ref<Image> HealthFillbar, FuelFillbar;
    Ref<GameObject> internetpanel, adnotavailpanel;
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
    void LowBeamsOn(); // the bus's low beams, as night weather starts them
    // Click sound (unless `silent`), network check, rewarded video; the shared
    // gate of every rewarded unlock inside a level.
    void RewardedGate(std::function<void()> onSuccess, bool silent = false);

    // The frame steps, run by the controller: the gauges drain while the run's
    // clock runs; the hold and the automatic indicators every frame.
    void DrainGauges();
    void Tick();

private:
    Routine MusicAfter(float seconds);
    Routine InterpolateAfter(float seconds);
    double heldSeconds = 0.0; // the engine button's hold, summed exactly
};
