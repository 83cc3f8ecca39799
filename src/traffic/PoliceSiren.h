#pragma once
#include "platform/core/Component.h"
#include "platform/core/Retained.h"
#include "platform/render/Renderer.h"
#include <vector>

// Two groups of flat sprite lights on a strobe: red flashes in even seconds,
// blue in odd ones. A sprite is a flat quad whose renderer owns its material;
// only the alpha of that colour changes.
class PoliceSiren : public Behaviour {
    COMPONENT(PoliceSiren)
public:
    enum class SirenMode { Off = 0, On = 1 };

    std::vector<Ref<MeshRenderer>> redLights;
    std::vector<Ref<MeshRenderer>> blueLights;
    SirenMode sirenMode = SirenMode::Off;

    void SetSiren(bool state);

protected:
    void Start() override;
    void Reserve() override;
    void LateUpdate() override;

private:
    Retained<std::vector<MaterialPtr>> red_, blue_; // own copies, kept by a recycled car
};
