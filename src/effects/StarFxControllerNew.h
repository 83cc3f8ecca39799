#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// Reveals `ea` stars one after another, `delay` seconds apart; the "Reset"
// action (down arrow) hides them and starts again.
class StarFxControllerNew : public Behaviour {
    COMPONENT(StarFxControllerNew)
public:
    static inline Ref<StarFxControllerNew> myStarFxController;
    static inline const char* kResetAction = "Reset";

    std::vector<Ref<GameObject>> starFX;
    int ea = 0; // stars to reveal, at most starFX.size()
    int currentEa = 0;
    float delay = 0.5f;
    float currentDelay = 0.f;
    bool isEnd = false;
    int idStar = 0;

    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override { Reset(); }
    void Update() override;
};
