#pragma once
#include "platform/core/Component.h"

class Animator;

// A trigger volume in front of an animated set piece (a barrier, a windmill,
// a lifting bridge): the player bus driving in starts its animation, which
// then keeps running. Other vehicles do not start it.
class Rotator : public Behaviour {
    COMPONENT(Rotator)
public:
    Ref<Animator> rotator;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine Entered(bool player);
};
