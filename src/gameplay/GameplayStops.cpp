// What the player bus asks of the controller while it stands at a stop.
#include "gameplay/GameplayScript.h"

void GameplayScript::ShowDrivingHud(bool on) {
    SetActive(DrivingControls, on);
    SetActive(MinimapCanvas, on);
}

void GameplayScript::ShowDrivingControls(bool on) {
    SetActive(DrivingControls, on);
}

void GameplayScript::ShowFade(bool on) {
    SetActive(Fadeimage, on);
}

void GameplayScript::ShowCompleteBanner() {
    SetActive(CompleteSlicePanel, true);
}

void GameplayScript::ShowWaitingPanel(bool on) {
    SetActive(LoadingAdPanel, on);
}
