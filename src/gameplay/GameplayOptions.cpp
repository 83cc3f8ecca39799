// In-level options: controls, quality, volumes, view distance, radio, camera
// views and the interface fade while the camera is dragged.
#include "app/CommandLine.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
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
// A missing group or too few children is skipped silently, so a scene may leave out some of these
// widgets.
void Child(const Ref<GameObject>& g, int i, bool on) {
    if (g && g->childCount() > i) g->GetChild(i)->SetActive(on);
}
void Interactable(const Ref<GameObject>& g, bool on) {
    if (!g) return;
    if (auto b = g->GetComponent<Button>()) b->interactable = on;
}
} // namespace

// Both highlights go off first, so at most one is on afterwards. Index 1 selects the touch screen
// and 0 the steering wheel; any other value returns before the controls or the saved ControlIndex
// are touched here.
void GameplayScript::GameControls(int CNum) {
    Child(TouchControl, 1, false);
    Child(SteeringControl, 1, false);
    CIndexCount = CNum;
    auto controls = Controls();
    if (CNum == 1) {
        if (controls) controls->SetMode(MobileControls::TouchScreen);
        Child(TouchControl, 1, true);
    } else if (CNum == 0) {
        if (controls) controls->SetMode(MobileControls::SteeringWheel);
        Child(SteeringControl, 1, true);
    } else {
        Log::Warning("Invalid control index!");
        return;
    }
    SavedState::ControlIndex.Set(CIndexCount);
}

void GameplayScript::ChangeControl() {
    // Flips between the two schemes: 0 gives 1, and 1 gives (1 + 1) % 2 = 0.
    GameControls((CIndexCount + 1) % 2);
}

void GameplayScript::ShowRewardAdOnChangeControlClick() {
    RewardedGate([this] { ChangeControl(); });
}

// Applies the level at once but does not store it; QIndex is kept for SettingSave to write.
void GameplayScript::GameQuality(int QNum) {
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
    QualitySettings::SetQualityLevel(QIndex);
}

// Changes the live volume only. Storing is left to SettingSave, which calls SoundSettingSave.
void GameplayScript::UpdateSound() {
    if (auto sm = SoundManager::instance; sm && sm->ButtonsSound && SoundSlider)
        sm->ButtonsSound->volume = SoundSlider->value();
}

void GameplayScript::UpdateMusic() {
    if (auto sm = SoundManager::instance; sm && sm->MusicSound && MusicSlider)
        sm->MusicSound->volume = MusicSlider->value();
}

void GameplayScript::UpdateCameraFar() {
    if (!FarViewSlider) return;
    float v = FarViewSlider->value();
    if (CameraFarText) CameraFarText->text = FormatFloat(v);
    // The value passes through the saved setting and is read back, so the camera gets what was
    // stored.
    SavedState::CameraFar.Set(v);
    director.SetFarClip(SavedState::CameraFar.Get());
}

void GameplayScript::SettingSave() {
    SoundManager::Click();
    SavedState::QualityIndex.Set(QIndex);
    SavedState::ControlIndex.Set(CIndexCount);
    if (auto sm = SoundManager::instance) sm->SoundSettingSave();
}

void GameplayScript::GpMusicOn() {
    if (auto sm = SoundManager::instance) sm->MusicOn();
}

void GameplayScript::GpMusicOff() {
    if (auto sm = SoundManager::instance) sm->MusicOff();
}

// Cycles through the tracks with its own counter, separate from the one used by the left and right
// buttons. From the initial 0 the presses give Music2, then Music3, which sets the counter to -1,
// then Music1 at 0.
void GameplayScript::MusicNextBtn() {
    ++MusicBtnCounter;
    AudioClipPtr track;
    if (MusicBtnCounter == 0)
        track = Music1;
    else if (MusicBtnCounter == 1)
        track = Music2;
    else if (MusicBtnCounter == 2) {
        track = Music3;
        MusicBtnCounter = -1;
    } else
        return;
    if (MusicSound) {
        MusicSound->clip = track;
        MusicSound->Play();
    }
}

// No wrap-around here: the counter stays within 0 to 2 because CheckMusicState disables the button
// that would step past an end.
void GameplayScript::OnMusicRightBtn() {
    ++musicbtncounter;
    CheckMusicState();
}

void GameplayScript::OnMusicLeftBtn() {
    --musicbtncounter;
    CheckMusicState();
}

void GameplayScript::ShowRewardAdOnMusicRightClick() {
    RewardedGate([this] { OnMusicRightBtn(); });
}

void GameplayScript::ShowRewardAdOnMusicLeftClick() {
    RewardedGate([this] { OnMusicLeftBtn(); });
}

void GameplayScript::CheckMusicState() {
    if (musicbtncounter < 0 || musicbtncounter > 2) return;
    const AudioClipPtr tracks[] = {Music1, Music2, Music3};
    // The buttons are updated before the radio is checked, so they follow the counter even without
    // an audio source. At track 2 the right button is off and the left one on.
    Interactable(MusicLeftBtn, musicbtncounter != 0);
    Interactable(MusicRightBtn, musicbtncounter != 2);
    if (!MusicSound) return;
    MusicSound->clip = tracks[musicbtncounter];
    // Changing track keeps the play state: with the radio paused, the new clip is loaded but waits
    // for MusicPlayBtn.
    if (MusicStatus)
        MusicSound->Play();
    else
        MusicSound->Pause();
}

void GameplayScript::MusicPlayBtn() {
    SoundManager::Click();
    MusicStatus = true;
    if (MusicSound) MusicSound->Play();
    SetActive(MusicPlay, false);
    SetActive(MusicPause, true);
}

void GameplayScript::MusicPauseBtn() {
    SoundManager::Click();
    MusicStatus = false;
    if (MusicSound) MusicSound->Pause();
    SetActive(MusicPlay, true);
    SetActive(MusicPause, false);
}

void GameplayScript::ChangeCameraAngles() {
    director.NextView();
}

void GameplayScript::ShowRewardAdOnCameraClick() {
    RewardedGate([this] { ChangeCameraAngles(); });
}

void GameplayScript::CamPositionAccordingVehicle() {
    if (Player) director.FitChaseToBus();
}

// The fade advances 2.5 per second of scaled time, so it takes about 0.4 seconds and stands still
// while timeScale is 0. The loop ends only once t has passed 1, so the last pass clamps to 1 and
// leaves alpha at exactly 1 or 0.
Routine GameplayScript::FadeCanvases(bool in) {
    float t = 0.f;
    while (t <= 1.f) {
        t += 2.5f * Time::deltaTime;
        float a = Mathf::Clamp01(t);
        // Pointers to the two members avoid copying the references, and a canvas that is not set
        // is skipped.
        for (auto* g : {&MainCanvas, &DashboardCanvas})
            if (*g) (*g)->alpha = in ? a : 1.f - a;
        co_await NextFrame{};
    }
}

void GameplayScript::CanvasOnPick() {
    for (auto* g : {&MainCanvas, &DashboardCanvas})
        if (*g) (*g)->blocksRaycasts = false;
    StartCoroutine(FadeCanvases(false));
}

void GameplayScript::CanvasOnDrop() {
    for (auto* g : {&MainCanvas, &DashboardCanvas})
        if (*g) (*g)->blocksRaycasts = true;
    StartCoroutine(FadeCanvases(true));
}

// Zoom buttons move the chase camera nearer or farther, within limits.
void GameplayScript::ZoomIn() {
    director.ZoomBy(-zoomStep);
}

void GameplayScript::ZoomOut() {
    director.ZoomBy(zoomStep);
}
