/*
 * Runs the menu's notices, interstitial and scene hand-over as coroutines on this component, so
 * the void methods return at once and the timing lives in the shared routines. LoadNextScene
 * relies on a mode having been stored beforehand.
 */
#include "app/GeneralScript.h"
#include "app/Interstitial.h"
#include "app/ModeTable.h"
#include "app/TimedSceneLoad.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

void GeneralScript::ShowInterstitialWithLoading() {
    StartCoroutine(InterstitialWithPanel());
}

Routine GeneralScript::InterstitialWithPanel() {
    return InterstitialWithWaitingPanel(AdPanel);
}

void GeneralScript::ShowNoInternetPanel() {
    ShowNotice(NoInternetPanel);
}
void GeneralScript::ShowNoAdPanel() {
    ShowNotice(NoAdPanel);
}

void GeneralScript::ShowNotice(const Ref<GameObject>& notice) {
    if (!notice || notice->activeSelf()) return; // a repeat while it shows is ignored
    StartCoroutine(ShowForSeconds(notice, 2.f));
}

void GeneralScript::LoadNextScene() {
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, kTimedLoadSeconds));
    // Without a known stored mode the bar still fills but no scene load starts. The highway row
    // gives "HighwayLevel" + 1, so "HighwayLevel1"; the city row ignores the level and gives
    // "GamePlayCity".
    if (std::optional<GameMode> mode = StoredMode()) {
        const ModeRow& row = Mode(*mode);
        StartCoroutine(SceneLoaderRoutine(row.SceneName(row.menuServiceSceneLevel),
                                          kTimedLoadSeconds, &async));
    }
}

void GeneralScript::LoadingForInterstial() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, 2.f));
}
