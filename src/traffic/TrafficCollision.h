#pragma once
#include "platform/core/Component.h"

// On a traffic car: logs a contact with the player's bus, at most once per 3 s.
class TrafficCollision : public Behaviour {
    COMPONENT(TrafficCollision)
public:
    bool CanCollid = true;
    // Events and a routine only: no per-frame steps to run.
    bool Ticks() const override { return false; }
    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine CoolDown();
};
