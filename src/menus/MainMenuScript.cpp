/*
 * Applies the stored settings when the menu starts, then keeps the panels, banners and saved
 * values in step with the player's taps. Start loads volumes, quality and controls through the
 * same methods the widgets use, so markers and engine state change together. Quality lives in
 * QIndex until SettingSave stores it, while a valid control scheme is stored as soon as it is
 * picked. Transitions that have to wait run as coroutines on real time. Object references may be
 * unset; the handlers check them or pass them to helpers.
 */
#include "menus/MainMenuScript.h"
#include "app/BusCatalogue.h"
#include "app/GeneralScript.h"
#include "app/Links.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "rewards/CoinsManager.h"
#include "rewards/DailyReward7.h"
#include "rewards/RewardedVideo.h"

namespace {
// A null button or a button with too few children is passed over, so an incomplete layout loses
// its marker and nothing else. Only the upper bound is checked, so child must not be negative.
void SetChild(const Ref<Button>& b, int child, bool on) {
    if (b && child < b->gameObject()->childCount()) b->gameObject()->GetChild(child)->SetActive(on);
}
} // namespace

void MainMenuScript::ShowTotalEarning(int coins) {
    if (TotalEarningTxt) TotalEarningTxt->text = " $ " + std::to_string(coins);
}

// The main menu is set up with the menu scene, garage or not: tried buses last
// only until the menu scene starts again.
void MainMenuScript::Awake() {
    instance = self<MainMenuScript>();
    // Bus 0 is left out of the reset, and kBusCount itself is excluded.
    for (int bus = 1; bus < kBusCount; ++bus) SavedState::TryBus[bus].Set(0);
}

void MainMenuScript::OnEnable() {
    SetActive(Gerage, true);
    ShowTotalEarning(SavedState::Score.Get());
}

// Order matters here: the sliders take their values first, then UpdateSound and UpdateMusic copy
// them to the sources, so the volumes are right even if setting a slider fires no handler.
void MainMenuScript::Start() {
    Time::timeScale = 1.f;
    Screen::sleepTimeout = NeverSleep;
    auto sm = SoundManager::instance;
    float soundNow = sm && sm->ButtonsSound ? sm->ButtonsSound->volume : 1.f;
    float musicNow = sm && sm->MusicSound ? sm->MusicSound->volume : 1.f;
    // The sliders' change handlers apply the saved volumes to the sources.
    if (SoundSlider) SoundSlider->SetValue(SavedState::SoundVolume.Get(soundNow));
    if (MusicSlider) MusicSlider->SetValue(SavedState::MusicVolume.Get(musicNow));
    UpdateSound();
    UpdateMusic();
    GameQuality(SavedState::QualityIndex.Get());
    GameControls(SavedState::ControlIndex.Get());
    // Clearing every banner first means that banner 3, which belongs to the settings and exit
    // dialogs, is not carried into the menu beside 1 and 2.
    AdService::Get().HideAllBanners();
    AdService::Get().ShowBanner(1);
    AdService::Get().ShowBanner(2);
    if (RewardedVideo::NetworkReachable()) Analytics::LogEvent("MainMenu");
}

void MainMenuScript::PlayClick() {
    SoundManager::Click();
    StartCoroutine(PlayTransition());
}

// The wait counts real seconds, so it ends even when the time scale is zero. The vehicle panel
// comes up before the menu goes down, which leaves no moment with neither active.
Routine MainMenuScript::PlayTransition() {
    if (auto gs = GeneralScript::instance) gs->ShowInterstitialWithLoading();
    co_await WaitForSecondsRealtime{2.f};
    SetActive(VehicleSelectionPanel, true);
    SetActive(MainmenuPanel, false);
}

void MainMenuScript::SettingBtn() {
    SoundManager::Click();
    SetActive(SettingsPanel, true);
    AdService::Get().ShowBanner(3);
}

// Closes without storing: a quality picked but not saved stays applied for now, while the stored
// index keeps its old value.
void MainMenuScript::SettingOffBtn() {
    SoundManager::Click();
    SetActive(SettingsPanel, false);
}

// Writes the pending QIndex and CIndex and leaves the volumes to SoundManager. Closing is put off
// to a coroutine, so the stores are done before the panel disappears.
void MainMenuScript::SettingSave() {
    SoundManager::Click();
    SavedState::QualityIndex.Set(QIndex);
    SavedState::ControlIndex.Set(CIndex);
    if (auto sm = SoundManager::instance) sm->SoundSettingSave();
    StartCoroutine(CloseSettingsNextFrame());
}

Routine MainMenuScript::CloseSettingsNextFrame() {
    co_await WaitForSecondsRealtime{0.f};
    SetActive(SettingsPanel, false);
    AdService::Get().HideBanner(3);
}

void MainMenuScript::RestoreDefault() {
    SoundManager::Click();
    // Memory limits are inclusive: up to 3072 gives 0, up to 6144 gives 1, anything larger gives
    // 2. The configured 4096 therefore gives 1, the same index that is stored below.
    GameQuality(deviceMem <= 3072.f ? 0 : deviceMem <= 6144.f ? 1 : 2);
    GameControls(0);
    SavedState::QualityIndex.Set(1);
    SavedState::ControlIndex.Set(0);
    if (auto sm = SoundManager::instance) sm->RestoreDefaultSounds();
}

void MainMenuScript::GameQuality(int QNum) {
    for (auto* b : {&LowBG, &MediumBG, &HighBG}) SetChild(*b, 0, false);
    QIndex = QNum;
    if (QNum == 2) SetChild(HighBG, 0, true);
    if (QNum == 1) SetChild(MediumBG, 0, true);
    if (QNum == 0) SetChild(LowBG, 0, true);
    QualitySettings::SetQualityLevel(QIndex);
}

// Moves through QSettings in a ring and applies the result at once, leaving the save to
// SettingSave. With three entries, stepping back from 0 gives (0 + 3 - 1) % 3 = 2, and stepping on
// from 2 gives 0. An empty list returns early, since the modulo would divide by zero.
void MainMenuScript::StepQuality(int step) {
    int n = int(QSettings.size());
    if (n == 0) return;
    // A quality applied from outside the chooser's range starts it afresh.
    int current = ((QIndex % n) + n) % n;
    // The double modulo also brings negative values into range: with n = 3, -1 becomes 2 and 5
    // becomes 2.
    SetActive(QSettings[size_t(current)], false);
    QIndex = (current + n + step) % n;
    SetActive(QSettings[size_t(QIndex)], true);
    QualitySettings::SetQualityLevel(QIndex);
}

void MainMenuScript::ShowPrevious() {
    StepQuality(-1);
}
void MainMenuScript::ShowNext() {
    StepQuality(+1);
}

// Stores a valid choice immediately, unlike GameQuality. An index outside 0..2 leaves all markers
// off and stays in CIndex, but is not written to the saved state by this method.
void MainMenuScript::GameControls(int CNum) {
    for (auto* b : {&TouchControl, &SteeringControl, &GyroControl}) SetChild(*b, 1, false);
    CIndex = CNum;
    // The menu has no driving controls of its own to switch; the level
    // applies the stored scheme when it starts.
    const Ref<Button>* marker = CNum == 0   ? &SteeringControl
                                : CNum == 1 ? &TouchControl
                                : CNum == 2 ? &GyroControl
                                            : nullptr;
    if (!marker) {
        Log::Warning("Invalid control index!");
        return;
    }
    SetChild(*marker, 1, true);
    SavedState::ControlIndex.Set(CIndex);
}

// Copies slider to source only; the value is not saved here. Start calls it directly, and it does
// nothing until the manager, its source and the slider all exist.
void MainMenuScript::UpdateSound() {
    auto sm = SoundManager::instance;
    if (sm && sm->ButtonsSound && SoundSlider) sm->ButtonsSound->volume = SoundSlider->value();
}

void MainMenuScript::UpdateMusic() {
    auto sm = SoundManager::instance;
    if (sm && sm->MusicSound && MusicSlider) sm->MusicSound->volume = MusicSlider->value();
}

void MainMenuScript::ExitClick() {
    SoundManager::Click();
    SetActive(ExitDialog, true);
    AdService::Get().ShowBanner(3);
}

void MainMenuScript::ExitYesClick() {
    SoundManager::Click();
    Application::Quit();
}

void MainMenuScript::ExitNoClick() {
    SoundManager::Click();
    SetActive(ExitDialog, false);
    // The index -1 lights no star, so the exit dialog opens unrated next time.
    LightStars(RateUsExit, -1);
    AdService::Get().HideBanner(3);
}

void MainMenuScript::AvatarExitClick() {
    SoundManager::Click();
    SetActive(AvatarExitDialog, true);
}

// Lights stars 0 to RateIndex and darkens the rest; an index outside 0..4 darkens the whole row.
// Index 2 lights three stars and stays in the game, while index 3 lights four and opens the rating
// link. Empty entries and stars without a child are skipped.
void MainMenuScript::LightStars(std::vector<Ref<GameObject>>& row, int RateIndex) {
    for (int i = 0; i < int(row.size()); ++i) {
        GameObject* star = row[size_t(i)].get();
        if (!star || star->childCount() == 0) continue;
        star->GetChild(0)->SetActive(RateIndex >= 0 && RateIndex <= 4 && i <= RateIndex);
    }
    if (RateIndex == 3 || RateIndex == 4) Application::OpenURL(Links::RateUs);
}

void MainMenuScript::CheckRateUs(int RateIndex) {
    LightStars(RateUsStars, RateIndex);
}
void MainMenuScript::CheckRateUsExit(int RateIndex) {
    LightStars(RateUsExit, RateIndex);
}

void MainMenuScript::RateUsClick() {
    SoundManager::Click();
    Application::OpenURL(Links::RateUs);
}
void MainMenuScript::MoreAppClick() {
    SoundManager::Click();
    Application::OpenURL(Links::MoreGames);
}
void MainMenuScript::PrivacyPolicyClick() {
    SoundManager::Click();
    Application::OpenURL(Links::PrivacyPolicy);
}
void MainMenuScript::Inhouse() {
    SoundManager::Click();
    Application::OpenURL(Links::SiblingGame1);
}

void MainMenuScript::DailyRewardClick() {
    SoundManager::Click();
    if (auto calendar = DailyReward7::instance) SetActive(calendar->DailyRewardPanel, true);
}

// The callback captures nothing of the menu and looks the wallet up when the reward arrives, so it
// does not depend on this object still being alive.
void MainMenuScript::GiveReward() {
    RewardedVideo::Request([] {
        if (auto wallet = CoinsManager::Instance()) wallet->AddCoins(CoinsManager::kRewardCoins);
    });
}

void MainMenuScript::FlipSoundPlay() {
    if (FlipSound) FlipSound->Play();
}

// Takes over rotation as well as position, and leaves the camera alone unless both references are
// set.
void MainMenuScript::SetStartPosition() {
    if (Camera && Startposition)
        Camera->transform().SetPositionAndRotation(Startposition->position(),
                                                   Startposition->rotation());
}
