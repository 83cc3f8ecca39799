#pragma once
#include "platform/core/Component.h"

// Keeps its object where the active player vehicle is, so sounds that belong
// to whichever bus is driven (its horn, its starter) sound from that bus.
class FollowPlayerVehicle : public Behaviour {
    COMPONENT(FollowPlayerVehicle)
protected:
    void LateUpdate() override;
};
