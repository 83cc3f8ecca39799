/*
 * Runs two independent endless routines from OnEnable: one switches sky, sun and scene exposure
 * between flash and base values, the other shows two visuals in turn and plays the thunder sound
 * with each. The sky and sun are fetched first because the first flash uses them. RainGUI is
 * separate and writes its clamped value to the global time scale on each update.
 */
#include "effects/WeatherThundar.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

void WeatherThundar::OnEnable() {
    sky_ = RenderSettings::skybox;
    if (auto gs = GameplayScript::instance) sun_ = gs->InLevelWeather().DirectionalLight;
    StartCoroutine(Lightning());
    StartCoroutine(Thunder());
}

// The 0.75 threshold lies between the intensities Lightning passes: 1 gives scene exposure 1.8,
// 0.5 gives 1.
void WeatherThundar::SetLightning(float exposure, float intensity) {
    if (sky_) sky_->SetFloat("_Exposure", exposure);
    if (sun_) sun_->intensity = intensity;
    // The flash lights the whole scene, not only what the sun reaches.
    RenderSettings::exposure = intensity > 0.75f ? 1.8f : 1.f;
}

void WeatherThundar::OnDisable() {
    // Disabling may fall inside a flash, which would leave the whole scene bright.
    RenderSettings::exposure = 1.f;
}

Routine WeatherThundar::Lightning() {
    while (true) {
        SetLightning(flashExposure, 1.f);
        co_await WaitForSeconds{flashDuration};
        SetLightning(baseExposure, 0.5f);
        co_await WaitForSeconds{0.1f};
        SetLightning(flashExposure, 1.f);
        co_await WaitForSeconds{0.15f};
        SetLightning(baseExposure, 0.5f);
        co_await WaitForSeconds{0.3f};
        // With the defaults a round takes 0.05 + 0.1 + 0.15 + 0.3 + 5 = 5.6 s.
        co_await WaitForSeconds{lightningCycleDuration};
    }
}

Routine WeatherThundar::Thunder() {
    auto gs = GameplayScript::instance;
    Ref<GameObject> first = gs ? gs->InLevelWeather().Thunder1 : Ref<GameObject>();
    Ref<GameObject> second = gs ? gs->InLevelWeather().Thunder2 : Ref<GameObject>();
    while (true) {
        co_await ThunderEvent(thunderDelay1, first);
        // thunderDelay2 is waited here and again inside the event, so the second thunder starts 24
        // s after the first visual goes.
        co_await WaitForSeconds{thunderDelay2};
        co_await ThunderEvent(thunderDelay2, second);
        co_await WaitForSeconds{thunderCycleDuration};
    }
}

Routine WeatherThundar::ThunderEvent(float delay, Ref<GameObject> visual) {
    co_await WaitForSeconds{delay};
    if (visual) visual->SetActive(true);
    if (auto gs = GameplayScript::instance;
        gs && gs->InLevelWeather().ThunderSound && gs->InLevelWeather().ThunderClip)
        gs->InLevelWeather().ThunderSound->PlayOneShot(gs->InLevelWeather().ThunderClip);
    co_await WaitForSeconds{thunderEffectDuration};
    if (visual) visual->SetActive(false);
}

void RainGUI::SetValue(float v) {
    currentTime = Mathf::Clamp(v, 0.02f, 1.f);
}

void RainGUI::Update() {
    Time::timeScale = currentTime;
}
