#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class VehicleController;
class VehicleCamera;
class MobileControls;

// Test-track helpers: starts the bus's engine, shows speed and gear, and
// binds a few keys (C next view, E engine, 1/2/3 on-screen control mode,
// M on-screen controls on/off, L headlights, Z/X/V indicators left/right/
// hazard, R back to the start).
class TestTrackDriver : public Behaviour {
    COMPONENT(TestTrackDriver)
public:
    Ref<VehicleController> bus;
    Ref<VehicleCamera> chaseCamera;
    Ref<MobileControls> controls;
    Ref<Text> speedLabel;
    Vector3 startPosition{0, 0, 0};

protected:
    void Start() override;
    void Update() override;
};
