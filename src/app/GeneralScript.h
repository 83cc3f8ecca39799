#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

class Slider;
class Text;

// The menu scene's shared services: notices, the interstitial with its
// waiting panel, and the hand-over to the chosen mode's gameplay scene.
class GeneralScript : public Behaviour {
    COMPONENT(GeneralScript)
public:
    static inline Ref<GeneralScript> instance;

    Ref<GameObject> LoadingPanel, AdPanel, NoInternetPanel, NoAdPanel;
    Ref<Slider> slider;
    Ref<Text> LoadingText;

    void ShowInterstitialWithLoading();
    void ShowNoInternetPanel();
    void ShowNoAdPanel();
    void LoadNextScene();
    void LoadingForInterstial();

    // Panel on, 1.5 s of real time, interstitial, 0.5 s, panel off. The menus
    // start it directly and switch panels after 2 s of real time meanwhile.
    Routine InterstitialWithPanel();

protected:
    void Awake() override { instance = self<GeneralScript>(); }
    int ExecutionOrder() const override { return -50; }

private:
    void ShowNotice(const Ref<GameObject>& notice);
    AsyncOperation async;
};
