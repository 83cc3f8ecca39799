#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// Steps a loading screen through its images and tips while the bar fills.
// Restarts from the first step each time the screen is activated.
class LoadingInstructions : public Behaviour {
    COMPONENT(LoadingInstructions)
public:
    std::vector<Ref<GameObject>> Loadings; // at least 3; entry 0 visible at first
    std::vector<Ref<GameObject>> Tips;     // at least 4; entry 0 visible at first

protected:
    void OnEnable() override;

private:
    Routine TipSequence();
    void Show(const std::vector<Ref<GameObject>>& list, size_t i, bool on);
};
