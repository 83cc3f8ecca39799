#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include <functional>
#include <vector>

class Light;
class Button;
class SurfaceGrip;

// The five weathers of a level (lights, sky, rain, snow, wind and storm) and
// their in-level change by rewarded video.
class LevelWeather : public GameplayPart {
    COMPONENT(LevelWeather)
public:
    static constexpr int kNight = 4;

    Ref<GameObject> Rain, Snow, Wind;
    Ref<GameObject> ThunderPanel, ThundarWeatherManager; // the storm's flash and effect
    Ref<Light> DirectionalLight, NightDirectionalLight;
    std::vector<MaterialPtr> TotalSkybox;
    std::vector<Ref<Button>> WeatherBtns;
    int myWeatherIndex = 0;
    int weatherindex = 0;
    Ref<GameObject> Thunder1, Thunder2;
    Ref<AudioSource> ThunderSound;
    AudioClipPtr ThunderClip;
    static inline std::vector<std::function<void(int)>> OnWeatherChanged;
    // Ambient light and fog of each weather (optional, by weather index).
    std::vector<Color> WeatherAmbient;
    std::vector<float> WeatherFogDensity;
    // The tyre grip of each weather on the scene's ground (optional).
    Ref<SurfaceGrip> Grip;
    std::vector<float> WeatherGrip;

    void Weather(int index);
    void DisableWeatherBtns();
    void SelectWeather(int wIndex);
    void WeatherBtnClick();
    void WeatherReward();

    // The set-up step: the weather the menu stored.
    void ApplySaved();
    // Leaving the level: the storm's flash and effect off.
    void StopStorm();
};
