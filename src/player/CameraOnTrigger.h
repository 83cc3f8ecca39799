#pragma once
#include "platform/core/Component.h"

class IInteractable;

// On the trigger volume the chase camera carries between itself and the bus:
// passes its overlaps on to the scenery they touch (see-through pieces).
class CameraOnTrigger : public Behaviour {
    COMPONENT(CameraOnTrigger)
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static IInteractable* InteractableOf(Collider& other);
};
