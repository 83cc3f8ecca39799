/*
 * Start launches an endless Blink coroutine, and the handle kept in blink_ lets OnLightDisable end
 * it. The static instance refers to whichever component woke last.
 */
#include "traffic/PoliceLightEffect.h"

void PoliceLightEffect::Awake() {
    instance = self<PoliceLightEffect>();
}

void PoliceLightEffect::Start() {
    blink_ = StartCoroutine(Blink());
}

void PoliceLightEffect::OnLightDisable() {
    Show(false, false);
    if (blink_) StopCoroutine(blink_);
    blink_ = {};
}

Routine PoliceLightEffect::Blink() {
    for (;;) {
        // CheckPolice is read once per two-second cycle, so a change shows at the next one.
        if (CheckPolice) {
            Show(true, false);
            co_await WaitForSecondsRealtime{1.f};
            Show(false, true);
        } else {
            Show(true, true);
            co_await WaitForSecondsRealtime{1.f};
            Show(false, false);
        }
        co_await WaitForSecondsRealtime{1.f};
    }
}

void PoliceLightEffect::Show(bool first, bool second) {
    if (Light1) Light1->SetActive(first);
    if (Light2) Light2->SetActive(second);
}
