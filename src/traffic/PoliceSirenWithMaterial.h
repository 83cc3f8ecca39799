#pragma once
#include "platform/core/Component.h"
#include "platform/core/Retained.h"
#include "platform/render/Renderer.h"
#include <vector>

// Two groups of mesh lights fading their own material colour: blue strobes
// all the time, red joins it in even seconds.
class PoliceSirenWithMaterial : public Behaviour {
    COMPONENT(PoliceSirenWithMaterial)
public:
    enum class SirenMode { Off = 0, On = 1 };

    std::vector<Ref<MeshRenderer>> redLights;
    std::vector<Ref<MeshRenderer>> blueLights;
    SirenMode sirenMode = SirenMode::Off;
    // The renderers' own material instances, collected at start.
    std::vector<MaterialPtr> redMaterials;
    std::vector<MaterialPtr> blueMaterials;

    void SetSiren(bool state);

protected:
    void Start() override;
    void Reserve() override;
    void LateUpdate() override;

private:
    Retained<std::vector<MaterialPtr>> ownedRed_, ownedBlue_; // kept by a recycled car
};
