#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Animator.h"

// Lets its object's animations play on while the game is paused.
class AnimatorIgnoreTimeScale : public Behaviour {
    COMPONENT(AnimatorIgnoreTimeScale)
protected:
    void Awake() override;

private:
    Ref<Animator> animator;
};
