#include "menus/ModeSelection.h"
#include "app/GeneralScript.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "menus/LevelSelectionScript.h"
#include "platform/services/Application.h"

void ModeSelection::CityModeBtn() {
    Choose("CityMode");
}
void ModeSelection::OffroadModeBtn() {
    Choose("Offroad");
}
void ModeSelection::HighwayModeBtn() {
    Choose("Highway");
}

void ModeSelection::Choose(const std::string& modeName) {
    SoundManager::Click();
    SavedState::ModeName.Set(modeName); // before the wait: the last tap wins
    StartCoroutine(AfterMode());
}

Routine ModeSelection::AfterMode() {
    if (auto gs = GeneralScript::instance) gs->ShowInterstitialWithLoading();
    co_await WaitForSecondsRealtime{2.f};
    if (ModeSelectionPanel) ModeSelectionPanel->SetActive(false);
    if (LevelSelectionPanel) LevelSelectionPanel->SetActive(true);
    if (auto levels = LevelSelectionScript::instance) levels->SelectModeClick();
}

void ModeSelection::BackBtn() {
    SoundManager::Click();
    if (ModeSelectionPanel) ModeSelectionPanel->SetActive(false);
    if (VehicleSelecionPanel) VehicleSelecionPanel->SetActive(true);
}

void ModeSelection::inhouseadd() {
    SoundManager::Click();
    Application::OpenURL(""); // no address is configured for this button
}
