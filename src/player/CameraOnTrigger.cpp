/*
 * Forwards each overlap callback of this trigger to the IInteractable on the other object; objects
 * without one are ignored.
 */
#include "player/CameraOnTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/IInteractable.h"

// Interfaces are found by dynamic_cast over the components, so the first match in list order wins.
IInteractable* CameraOnTrigger::InteractableOf(Collider& other) {
    for (const auto& c : other.gameObject()->components())
        if (auto* i = dynamic_cast<IInteractable*>(c.get())) return i;
    return nullptr;
}

void CameraOnTrigger::OnTriggerEnter(Collider& other) {
    if (IInteractable* i = InteractableOf(other)) i->OnInteractEnter();
}

void CameraOnTrigger::OnTriggerStay(Collider& other) {
    if (IInteractable* i = InteractableOf(other)) i->OnInteractStay();
}

void CameraOnTrigger::OnTriggerExit(Collider& other) {
    if (IInteractable* i = InteractableOf(other)) i->OnInteractExit();
}
