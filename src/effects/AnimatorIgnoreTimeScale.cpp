/*
 * Switches the Animator on the same object to unscaled time once, on waking; without one it logs
 * an error and stops.
 */
#include "effects/AnimatorIgnoreTimeScale.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void AnimatorIgnoreTimeScale::Awake() {
    animator = GetComponent<Animator>();
    if (!animator) {
        Log::Error("Animator component not found on " + gameObject()->name);
        return;
    }
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
}
