#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Two light objects blinking on a 1 s rhythm of real time (so it runs on
// while the game is paused): alternating for a police car, together for a
// warning light.
class PoliceLightEffect : public Behaviour {
    COMPONENT(PoliceLightEffect)
public:
    static inline Ref<PoliceLightEffect> instance;

    Ref<GameObject> Light1;
    Ref<GameObject> Light2;
    bool CheckPolice = true;

    // Both lights dark for good.
    void OnLightDisable();

protected:
    void Awake() override;
    void Start() override;

private:
    Coroutine blink_;
    Routine Blink();
    void Show(bool first, bool second);
};
