// In-level options: controls, quality, volumes, view distance, radio, camera
// views and the interface fade while the camera is dragged.
#include "gameplay/LevelOptions.h"
#include "app/CommandLine.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"

namespace {
// A group that is not set, or has too few children, is skipped: index 1 needs at least two
// children.
void Child(const Ref<GameObject>& g, int i, bool on) {
    if (g && g->childCount() > i) g->GetChild(i)->SetActive(on);
}
void Interactable(const Ref<GameObject>& g, bool on) {
    if (!g) return;
    if (auto b = g->GetComponent<Button>()) b->interactable = on;
}
} // namespace

void LevelOptions::GameControls(int CNum) {
    // Both marks are cleared first, so at most one is lit afterwards, whichever was on before.
    Child(TouchControl, 1, false);
    Child(SteeringControl, 1, false);
    CIndexCount = CNum;
    auto controls = gs().Controls();
    if (CNum == 1) {
        if (controls) controls->SetMode(MobileControls::TouchScreen);
        Child(TouchControl, 1, true);
    } else if (CNum == 0) {
        if (controls) controls->SetMode(MobileControls::SteeringWheel);
        Child(SteeringControl, 1, true);
    } else {
        Log::Warning("Invalid control index!");
        // Returning here keeps an unknown number from being written to ControlIndex below.
        return;
    }
    SavedState::ControlIndex.Set(CIndexCount);
}

void LevelOptions::ChangeControl() {
    // Alternates between the two schemes: 0 gives 1, and 1 gives 0.
    GameControls((CIndexCount + 1) % 2);
}

void LevelOptions::ShowRewardAdOnChangeControlClick() {
    // The change is passed as a callback that captures this object, so the object must still exist
    // when the gate runs it. The music and camera variants below work the same way.
    gs().Dashboard().RewardedGate([this] { ChangeControl(); });
}

void LevelOptions::GameQuality(int QNum) {
    Child(LowBG, 0, false);
    Child(MediumBG, 0, false);
    Child(HighBG, 0, false);
    QIndex = QNum;
    if (QNum == 0)
        Child(LowBG, 0, true);
    else if (QNum == 1)
        Child(MediumBG, 0, true);
    else if (QNum == 2)
        Child(HighBG, 0, true);
    // The level applies at once but is not stored here; SettingSave writes QIndex.
    QualitySettings::SetQualityLevel(QIndex);
}

void LevelOptions::UpdateSound() {
    if (auto sm = SoundManager::instance; sm && sm->ButtonsSound && SoundSlider)
        sm->ButtonsSound->volume = SoundSlider->value();
}

void LevelOptions::UpdateMusic() {
    if (auto sm = SoundManager::instance; sm && sm->MusicSound && MusicSlider)
        sm->MusicSound->volume = MusicSlider->value();
}

void LevelOptions::UpdateCameraFar() {
    if (!FarViewSlider) return;
    float v = FarViewSlider->value();
    if (CameraFarText) CameraFarText->text = FormatFloat(v);
    // Unlike quality, the view distance is saved on every slider change, and the camera then takes
    // the value read back from the save.
    SavedState::CameraFar.Set(v);
    gs().Director().SetFarClip(SavedState::CameraFar.Get());
}

void LevelOptions::SettingSave() {
    SoundManager::Click();
    SavedState::QualityIndex.Set(QIndex);
    SavedState::ControlIndex.Set(CIndexCount);
    if (auto sm = SoundManager::instance) sm->SoundSettingSave();
}

void LevelOptions::GpMusicOn() {
    if (auto sm = SoundManager::instance) sm->MusicOn();
}

void LevelOptions::GpMusicOff() {
    if (auto sm = SoundManager::instance) sm->MusicOff();
}

void LevelOptions::MusicNextBtn() {
    // This counter steps round the three tracks and is separate from musicbtncounter, which
    // differs only in case and serves the left and right buttons.
    ++MusicBtnCounter;
    AudioClipPtr track;
    if (MusicBtnCounter == 0)
        track = Music1;
    else if (MusicBtnCounter == 1)
        track = Music2;
    else if (MusicBtnCounter == 2) {
        track = Music3;
        // After the third track the counter returns to -1, so the next press raises it to 0 and
        // selects Music1.
        MusicBtnCounter = -1;
    } else
        return;
    if (MusicSound) {
        MusicSound->clip = track;
        MusicSound->Play();
    }
}

void LevelOptions::OnMusicRightBtn() {
    ++musicbtncounter;
    CheckMusicState();
}

void LevelOptions::OnMusicLeftBtn() {
    --musicbtncounter;
    CheckMusicState();
}

void LevelOptions::ShowRewardAdOnMusicRightClick() {
    gs().Dashboard().RewardedGate([this] { OnMusicRightBtn(); });
}

void LevelOptions::ShowRewardAdOnMusicLeftClick() {
    gs().Dashboard().RewardedGate([this] { OnMusicLeftBtn(); });
}

void LevelOptions::CheckMusicState() {
    // The left and right buttons move the counter before this check, and an index outside the
    // three tracks changes neither the clip nor the buttons.
    if (musicbtncounter < 0 || musicbtncounter > 2) return;
    const AudioClipPtr tracks[] = {Music1, Music2, Music3};
    // Each end of the list disables the button that would step past it: at 0 only right works, at
    // 1 both, at 2 only left.
    Interactable(MusicLeftBtn, musicbtncounter != 0);
    Interactable(MusicRightBtn, musicbtncounter != 2);
    if (!MusicSound) return;
    MusicSound->clip = tracks[musicbtncounter];
    // Changing the track keeps the player's choice of playing or paused, as last set by
    // MusicPlayBtn or MusicPauseBtn.
    if (MusicStatus)
        MusicSound->Play();
    else
        MusicSound->Pause();
}

void LevelOptions::MusicPlayBtn() {
    SoundManager::Click();
    MusicStatus = true;
    if (MusicSound) MusicSound->Play();
    // The button left visible is the one for the opposite action, so only pause is offered while
    // music plays.
    SetActive(MusicPlay, false);
    SetActive(MusicPause, true);
}

void LevelOptions::MusicPauseBtn() {
    SoundManager::Click();
    MusicStatus = false;
    if (MusicSound) MusicSound->Pause();
    SetActive(MusicPlay, true);
    SetActive(MusicPause, false);
}

void LevelOptions::ChangeCameraAngles() {
    gs().Director().NextView();
}

void LevelOptions::ShowRewardAdOnCameraClick() {
    gs().Dashboard().RewardedGate([this] { ChangeCameraAngles(); });
}

void LevelOptions::CamPositionAccordingVehicle() {
    if (gs().Player) gs().Director().FitChaseToBus();
}

Routine LevelOptions::FadeCanvases(bool in) {
    float t = 0.f;
    // The test uses the value from before the step, so the last pass goes beyond 1 and the clamp
    // ends the fade at exactly 0 or 1. At 2.5 per second that takes about 0.4 s: frames of 0.1 s
    // give 0.25, 0.5, 0.75, 1 and a final clamped 1. The step uses game time, so the fade stands
    // still at time scale 0.
    while (t <= 1.f) {
        t += 2.5f * Time::deltaTime;
        float a = Mathf::Clamp01(t);
        for (auto* g : {&MainCanvas, &DashboardCanvas})
            if (*g) (*g)->alpha = in ? a : 1.f - a;
        co_await NextFrame{};
    }
}

void LevelOptions::CanvasOnPick() {
    // Touches are let through at once, not when the fade ends, so half-faded buttons do not catch
    // the drag. CanvasOnDrop likewise gives them back before the interface is fully visible.
    for (auto* g : {&MainCanvas, &DashboardCanvas})
        if (*g) (*g)->blocksRaycasts = false;
    StartCoroutine(FadeCanvases(false));
}

void LevelOptions::CanvasOnDrop() {
    for (auto* g : {&MainCanvas, &DashboardCanvas})
        if (*g) (*g)->blocksRaycasts = true;
    StartCoroutine(FadeCanvases(true));
}

// Zoom buttons move the chase camera nearer or farther, within limits.
void LevelOptions::ZoomIn() {
    // The sign sets the direction: a negative step brings the camera nearer, and ZoomOut passes
    // the same step as positive.
    gs().Director().ZoomBy(-zoomStep);
}

void LevelOptions::ZoomOut() {
    gs().Director().ZoomBy(zoomStep);
}
