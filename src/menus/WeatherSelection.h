#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <vector>

// The weather panel, last before a run: an unlocked weather is saved and the
// mode's gameplay scene loads behind the loading screen; a locked one offers
// the rewarded video that unlocks it. Weathers have no coin price.
class WeatherSelection : public Behaviour {
    COMPONENT(WeatherSelection)
public:
    static inline Ref<WeatherSelection> instance;
    static constexpr int kWeathers = 5;

    // One button per weather: child 0 its selected marker, child 3 its lock;
    // each carries a Shine.
    std::vector<Ref<Image>> Weather;
    Ref<GameObject> Weatherpanel, LevelPanel;
    Ref<Slider> slider;
    Ref<Text> LoadingText;
    int WeatherIndex = 0;
    int tempweatherindex = 0;
    int selectedWeather = 0;

    void SelectLevelClick();
    void WeatherBtn(int windex);
    void SelectWeatherClick();
    void ShowRewardAdWeather();
    void LoadNextScene();
    void Back();
    void InhouseAd();

protected:
    void Awake() override { instance = self<WeatherSelection>(); }

private:
    GameObject* Child(int button, int child) const;
    void SetChild(int button, int child, bool on);
    void ResetAndHighlight(int highlighted);
    void LockPass();
    void UnlockIfBought(int windex);
    Routine StartRun();
    AsyncOperation async;
};
