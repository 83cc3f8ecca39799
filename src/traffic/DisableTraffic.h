#pragma once
#include "platform/core/Component.h"

// A clearing zone: removes any traffic car ("IaCar" volume) that drives in.
class DisableTraffic : public Behaviour {
    COMPONENT(DisableTraffic)
public:
    void OnTriggerEnter(Collider& other) override;
};
