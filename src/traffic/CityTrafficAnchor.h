#pragma once
#include "platform/core/Component.h"

class CreateAI;

// Keeps the traffic manager's player on the bus the gameplay controller
// activated, and the spawner on that bus, so the spawn ring and all
// distances are measured from the player.
class CityTrafficAnchor : public Behaviour {
    COMPONENT(CityTrafficAnchor)
public:
    Ref<CreateAI> spawner;
    int ExecutionOrder() const override { return -50; }

protected:
    void Update() override;
};
