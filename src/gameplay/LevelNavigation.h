#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

class Text;
class Slider;
struct ModeRow;

// The buttons that leave or hold a level: pause and resume, restart, home and
// next from the pause, failure and result screens, each through its loading
// screen; and the in-level interstitials.
class LevelNavigation : public GameplayPart {
    COMPONENT(LevelNavigation)
public:
    // The in-level loading screen (pause, failure) and the result screen's.
    Ref<GameObject> LoadingPanel, LoadingPanel1;
    Ref<Slider> slider, Loading1Slider;
    Ref<Text> LoadingText, LoadingText1;
    Ref<GameObject> LoadingAdPanel1, LoadingAdPanelGameplay, PausePanel;
    // The number of the scene that Next loads where each level has a scene.
    int HighwayCurrentLevelindex = 0;

    void PauseBtn();
    void ResumeBtn();
    void RestartBtn();
    void HomeBtn();
    void RestartBtnOnComplete();
    void HomeBtnOnComplete();
    void NextBtn();
    void ShowInterstitialWithLoading();
    void ShowInterstitialWithLoading1();
    void ShowInterstitialWithLoadingForNext();
    void ShowInterstitialDuringGameplay();

    // The start step: where the chaining would go.
    void Begin();
    // The in-level loading screen's flows, as the failure reward starts them.
    void RestartFromLevel();
    void HomeFromLevel();

private:
    Routine PauseRoutine();
    Routine ResumeRoutine();
    Routine RestartRoutine(Ref<Slider> bar, Ref<Text> label);
    Routine HomeRoutine(Ref<GameObject> panel, Ref<Slider> bar, Ref<Text> label);
    Routine MenuLoad(Ref<Slider> bar, Ref<Text> label);
    Routine NextRoutine(const ModeRow& row);
    AsyncOperation async;
};
