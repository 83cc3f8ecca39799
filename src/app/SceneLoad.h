#pragma once
#include "platform/core/Component.h"

// Sits alone in the boot scene and hands over to the splash at once.
class SceneLoad : public Behaviour {
    COMPONENT(SceneLoad)
protected:
    void Start() override;
};
