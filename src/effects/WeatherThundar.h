#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

class Light;

// The storm: a double flash of sky and sun every 5.6 s and two thunder events
// in a 52.5 s cycle, on while its object is active. Nothing in it is random.
class WeatherThundar : public Behaviour {
    COMPONENT(WeatherThundar)
public:
    float baseExposure = 0.5f;
    float flashExposure = 0.85f;
    float flashDuration = 0.05f;
    float lightningCycleDuration = 5.f;
    float thunderDelay1 = 5.f;
    float thunderDelay2 = 12.f;
    float thunderEffectDuration = 1.75f;
    float thunderCycleDuration = 20.f;

    void SetLightning(float exposure, float intensity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Lightning();
    Routine Thunder();
    Routine ThunderEvent(float delay, Ref<GameObject> visual);
    MaterialPtr sky_;
    Ref<Light> sun_;
};

// A diagnostic slider that holds the time scale at its value.
class RainGUI : public Behaviour {
    COMPONENT(RainGUI)
public:
    float currentTime = 1.f;
    // The slider moved (0.02 to 1); the time scale follows on every draw.
    void SetValue(float v);

protected:
    void Update() override;
};

// Configuration holders of level props.
class Smoke : public Behaviour {
    COMPONENT(Smoke)
public:
    Ref<GameObject> SmokeParticle;
};

class texture_offset : public Behaviour {
    COMPONENT(texture_offset)
public:
    bool x = false, y = false;
    MaterialPtr ThisMat;
    float speed = 1.f;
};
