#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "player/IInteractable.h"

class MeshRenderer;

// Scenery that turns see-through while the chase camera's volume overlaps it
// (it stands between the camera and the bus) and shows its own material again
// when the volume leaves it.
class ObjectOnTrigger : public Behaviour, public IInteractable {
    COMPONENT(ObjectOnTrigger)
public:
    MaterialPtr defaultMaterial, transparentMaterial; // taken in the start step
    Ref<MeshRenderer> meshRenderer;

    void OnInteractEnter() override;
    void OnInteractStay() override;
    void OnInteractExit() override;

protected:
    void Start() override;
};
