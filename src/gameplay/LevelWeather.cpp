// The five weathers of a level and their in-level change by rewarded video.
#include "gameplay/LevelWeather.h"
#include "app/SavedState.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/SurfaceGrip.h"

namespace {
void LightOn(const Ref<Light>& l, bool on) {
    if (l) l->gameObject()->SetActive(on);
}
} // namespace

// Resets lights, effects and buttons first and then applies one row, so the previous weather's
// effects do not linger. An index outside 0 to 4 stops after the reset: sky, fog and sun strength
// stay as they were and no listener is told.
void LevelWeather::Weather(int index) {
    SetActive(Rain, false);
    SetActive(Snow, false);
    SetActive(Wind, false);
    LightOn(DirectionalLight, true);
    LightOn(NightDirectionalLight, false);
    SetActive(ThundarWeatherManager, false);
    DisableWeatherBtns();
    if (index < 0 || index > 4) return;
    struct Row {
        const char* log;
        float sun; // < 0: unchanged
        Ref<GameObject> effect1, effect2;
    };
    // Row order is the weather index. The table is built on each call because it holds this
    // object's effect references; a static one would keep those of the first call.
    const Row rows[] = {
        {"Sunny Weather", 1.f, {}, {}},   {"Rainy Weather", 0.8f, Rain, {}},
        {"Snow Weather", 0.8f, Snow, {}}, {"Storm Weather", 0.5f, ThundarWeatherManager, Wind},
        {"Night Weather", -1.f, {}, {}},
    };
    const Row& r = rows[index];
    Log::Info(r.log);
    // Night's -1 keeps the old strength, as its sun is switched off just below.
    if (r.sun >= 0.f && DirectionalLight) DirectionalLight->intensity = r.sun;
    if (index == 4) {
        LightOn(DirectionalLight, false);
        LightOn(NightDirectionalLight, true);
    }
    // The tables may be shorter than five entries; a weather without an entry keeps the value
    // already set.
    if (index < int(TotalSkybox.size()) && TotalSkybox[size_t(index)])
        RenderSettings::skybox = TotalSkybox[size_t(index)];
    if (index < int(WeatherBtns.size()) && WeatherBtns[size_t(index)])
        WeatherBtns[size_t(index)]->interactable = false;
    SetActive(r.effect1, true);
    SetActive(r.effect2, true);
    if (index < int(WeatherAmbient.size()))
        RenderSettings::ambientLight = WeatherAmbient[size_t(index)];
    if (index < int(WeatherFogDensity.size())) {
        RenderSettings::fog = true;
        RenderSettings::fogDensity = WeatherFogDensity[size_t(index)];
        if (index < int(WeatherAmbient.size()))
            RenderSettings::fogColor = WeatherAmbient[size_t(index)];
    }
    if (Grip && index < int(WeatherGrip.size())) Grip->weather = WeatherGrip[size_t(index)];
    // Called last, when the new weather is in place. A listener must not add to or remove from
    // this list, which could invalidate the loop.
    for (auto& listener : OnWeatherChanged) listener(index);
}

void LevelWeather::ApplySaved() {
    weatherindex = SavedState::Weather.Get();
    Weather(weatherindex);
}

void LevelWeather::StopStorm() {
    SetActive(ThunderPanel, false);
    SetActive(ThundarWeatherManager, false);
}

// Makes the buttons pressable again, so that Weather can then lock just the chosen one.
void LevelWeather::DisableWeatherBtns() {
    for (auto& b : WeatherBtns)
        if (b) b->interactable = true;
}

void LevelWeather::SelectWeather(int wIndex) {
    myWeatherIndex = wIndex;
}

void LevelWeather::WeatherBtnClick() {
    // The choice is read when the reward arrives, not at the click.
    gs().Dashboard().RewardedGate([this] { WeatherReward(); });
}

void LevelWeather::WeatherReward() {
    SavedState::Weather.Set(myWeatherIndex);
    Weather(myWeatherIndex);
}
