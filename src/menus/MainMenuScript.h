#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <vector>

// The first panel of the menu: coin balance, the way to a level run, the
// settings (quality, controls, volumes), the exit dialog and rating stars,
// the daily reward entry, a coin video and the outbound links.
class MainMenuScript : public Behaviour {
    COMPONENT(MainMenuScript)
public:
    static inline Ref<MainMenuScript> instance;

    Ref<GameObject> Gerage;
    Ref<Text> TotalEarningTxt;
    Ref<GameObject> MainmenuPanel, VehicleSelectionPanel;
    Ref<GameObject> SettingsPanel, ExitDialog, AvatarExitDialog;
    Ref<Slider> SoundSlider, MusicSlider;
    Ref<Button> LowBG, MediumBG, HighBG;                    // child 0: selected marker
    Ref<Button> TouchControl, SteeringControl, GyroControl; // child 1: selected marker
    std::vector<Ref<GameObject>> QSettings;
    std::vector<Ref<GameObject>> RateUsStars, RateUsExit; // five each; child 0: lit image
    Ref<AudioSource> FlipSound;
    Ref<GameObject> Camera;
    Ref<Transform> Startposition;

    int QIndex = 0;
    int CIndex = 0;
    float deviceMem = 4096.f; // configured; never measured

    void PlayClick();
    void SettingBtn();
    void SettingOffBtn();
    void SettingSave();
    void RestoreDefault();
    void GameQuality(int QNum);
    void ShowPrevious();
    void ShowNext();
    void GameControls(int CNum);
    void UpdateSound();
    void UpdateMusic();
    void ExitClick();
    void ExitYesClick();
    void ExitNoClick();
    void AvatarExitClick();
    void CheckRateUs(int RateIndex);
    void CheckRateUsExit(int RateIndex);
    void RateUsClick();
    void MoreAppClick();
    void PrivacyPolicyClick();
    void Inhouse();
    void DailyRewardClick();
    void GiveReward();
    void FlipSoundPlay();
    void SetStartPosition();

    // " $ " and the balance.
    void ShowTotalEarning(int coins);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    int ExecutionOrder() const override { return -10; } // starts before the profile hides it

private:
    Routine PlayTransition();
    Routine CloseSettingsNextFrame();
    void StepQuality(int step);
    static void LightStars(std::vector<Ref<GameObject>>& row, int RateIndex);
};
