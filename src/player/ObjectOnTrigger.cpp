/*
 * Swaps the renderer's material on enter and restores the one remembered in Start on exit. Without
 * a renderer, nothing happens.
 */
#include "player/ObjectOnTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "player/SeeThroughMaterial.h"

void ObjectOnTrigger::Start() {
    meshRenderer = GetComponent<MeshRenderer>();
    if (meshRenderer) defaultMaterial = meshRenderer->material;
    transparentMaterial = SeeThroughMaterial();
}

void ObjectOnTrigger::OnInteractEnter() {
    if (meshRenderer && transparentMaterial) meshRenderer->material = transparentMaterial;
}

// Repeating the swap also catches an enter that came before Start had filled in the materials.
void ObjectOnTrigger::OnInteractStay() {
    OnInteractEnter();
}

void ObjectOnTrigger::OnInteractExit() {
    if (meshRenderer && defaultMaterial) meshRenderer->material = defaultMaterial;
}
