/*
 * Keeps a level's option state as plain numbers and flags beside references to the scene objects
 * they concern. Most methods take no argument, so they act on these fields or on state outside the
 * class; GameControls and GameQuality take the number of the choice instead. FadeCanvases returns
 * a Routine, so its work can stretch over several frames.
 */
#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

class Text;
class Slider;
class CanvasGroup;

// The options inside a level: control scheme, quality, volumes, view
// distance, the radio, the chase or cabin view, and the interface fade while
// the camera is dragged.
class LevelOptions : public GameplayPart {
    COMPONENT(LevelOptions)
public:
    Ref<GameObject> TouchControl, SteeringControl;
    int CIndexCount = 0;
    Ref<GameObject> LowBG, MediumBG, HighBG;
    int QIndex = 0;
    Ref<Slider> SoundSlider, MusicSlider, FarViewSlider;
    Ref<Text> CameraFarText;
    Ref<AudioSource> MusicSound; // the radio
    AudioClipPtr Music1, Music2, Music3;
    // Two separate counters whose names differ in letter case alone; setting one leaves the other
    // as it was.
    int MusicBtnCounter = 0, musicbtncounter = 0;
    // Starts equal to the number of clip fields above; nothing in the type keeps the two in step.
    int musicbtnmax = 3;
    bool MusicStatus = true;
    Ref<GameObject> MusicLeftBtn, MusicRightBtn, MusicPlay, MusicPause;
    int Cameraindex = 0;
    bool InteriorCamera = false;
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

private:
    Routine FadeCanvases(bool in);
};
