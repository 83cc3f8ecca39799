#pragma once
#include "platform/core/Component.h"

// Rain, snow or storm streaks falling in a box around the main camera. The
// drops are a few hundred small meshes recycled as they reach the ground.
class Precipitation : public Behaviour {
    COMPONENT(Precipitation)
public:
    enum class Kind { Rain, Snow, Storm };
    Kind kind = Kind::Rain;
    int drops = 260;
    float radius = 28.f;
    float height = 22.f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float FallSpeed() const;
    bool built_ = false;
};
