/*
 * Turns a tap on a mode button into a stored mode and, after an interstitial and a two-second
 * wait, a switch to the level panel. The three buttons share Choose and AfterMode; the mode
 * travels through the saved state and not as an argument, so the level list has to be refreshed
 * after the store.
 */
#include "menus/ModeSelection.h"
#include "app/GeneralScript.h"
#include "app/ModeTable.h"
#include "app/SoundManager.h"
#include "menus/LevelSelectionScript.h"
#include "platform/services/Application.h"

void ModeSelection::CityModeBtn() {
    Choose(GameMode::City);
}
void ModeSelection::OffroadModeBtn() {
    Choose(GameMode::Offroad);
}
void ModeSelection::HighwayModeBtn() {
    Choose(GameMode::Highway);
}

void ModeSelection::Choose(GameMode mode) {
    SoundManager::Click();
    StoreMode(mode); // before the wait: the last tap wins
    StartCoroutine(AfterMode());
}

// Every tap starts its own routine. Tapping City and then Highway within the wait leaves Highway
// stored by the time either routine refreshes the list.
Routine ModeSelection::AfterMode() {
    if (auto gs = GeneralScript::instance) gs->ShowInterstitialWithLoading();
    co_await WaitForSecondsRealtime{2.f};
    if (ModeSelectionPanel) ModeSelectionPanel->SetActive(false);
    if (LevelSelectionPanel) LevelSelectionPanel->SetActive(true);
    // Comes after the panel is activated because the level script sets its instance in Awake,
    // which an inactive object has not run yet.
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
