#pragma once
#include "platform/core/Component.h"

class VehicleController;

// A vehicle standing by the road with its hazard lights on (a broken-down
// truck): they come on when it is enabled and stay on.
class Indicators : public Behaviour {
    COMPONENT(Indicators)
public:
    Ref<VehicleController> activePlayerVehicle;

protected:
    void OnEnable() override;
};
