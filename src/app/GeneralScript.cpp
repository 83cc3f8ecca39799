#include "app/GeneralScript.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "app/TimedSceneLoad.h"
#include "platform/services/AdService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

void GeneralScript::ShowInterstitialWithLoading() {
    StartCoroutine(InterstitialWithPanel());
}

Routine GeneralScript::InterstitialWithPanel() {
    if (AdPanel) AdPanel->SetActive(true);
    co_await WaitForSecondsRealtime{1.5f};
    AdService::Get().ShowInterstitial(); // no result is awaited
    co_await WaitForSecondsRealtime{0.5f};
    if (AdPanel) AdPanel->SetActive(false);
}

void GeneralScript::ShowNoInternetPanel() {
    ShowNotice(NoInternetPanel);
}
void GeneralScript::ShowNoAdPanel() {
    ShowNotice(NoAdPanel);
}

void GeneralScript::ShowNotice(const Ref<GameObject>& notice) {
    if (!notice || notice->activeSelf()) return; // a repeat while it shows is ignored
    notice->SetActive(true);
    StartCoroutine(HideAfter(notice, 2.f));
}

Routine GeneralScript::HideAfter(Ref<GameObject> notice, float seconds) {
    co_await WaitForSeconds{seconds};
    if (notice) notice->SetActive(false);
}

void GeneralScript::LoadNextScene() {
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, kTimedLoadSeconds));
    std::string mode = SavedState::ModeName.Get();
    std::string scene;
    if (mode == "CityMode")
        scene = SceneCatalogue::GamePlayCity;
    else if (mode == "Offroad")
        scene = SceneCatalogue::GamePlayOffroad;
    else if (mode == "Highway")
        scene = SceneCatalogue::HighwayLevel(1);
    if (!scene.empty()) StartCoroutine(SceneLoaderRoutine(scene, kTimedLoadSeconds, &async));
}

void GeneralScript::LoadingForInterstial() {
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, 2.f));
}
