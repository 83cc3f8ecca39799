#pragma once
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"
#include <vector>

// Two groups of real-time lights with lens flares, flashed in turn (blue
// first) every flashDuration seconds of scaled time while IsON.
class PoliceSirenScript : public Behaviour {
    COMPONENT(PoliceSirenScript)
public:
    static inline Ref<PoliceSirenScript> Instance;

    std::vector<Ref<Light>> blueLights;
    std::vector<Ref<Light>> redLights;
    std::vector<Ref<LensFlare>> blueFlares;
    std::vector<Ref<LensFlare>> redFlares;
    float flashDuration = 0.5f;
    bool isFlashing = true;
    bool IsON = true;

    void TurnSirenOn();
    void TurnSirenOff();
    void ToggleSiren(bool state);

protected:
    void Start() override;
    void Update() override;

private:
    // Held from start until switched off; a routine that ended because
    // isFlashing went false stays held, so it is not restarted.
    Coroutine flashRoutine_;

    Routine Flash();
    void StartFlash();
    void StopFlash();
    void SetBlue(bool on);
    void SetRed(bool on);
};
