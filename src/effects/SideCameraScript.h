#pragma once
#include "platform/core/Component.h"

class VehicleCamera;

// A camera's volume that, touching a roadside object tagged "Obstacle",
// moves the chase camera on to its next view (once per object: the object
// is untagged) and hides the second child of the bus being driven.
class SideCameraScript : public Behaviour {
    COMPONENT(SideCameraScript)
public:
    Ref<VehicleCamera> chaseCamera;

protected:
    void OnTriggerEnter(Collider& other) override;
};
