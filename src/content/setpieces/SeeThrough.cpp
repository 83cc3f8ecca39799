/*
 * Gives the camera lens a kinematic trigger box and gives scenery pieces the component that
 * answers it. SetLayerPairs then limits what the box can meet to the Building and SeeThrough
 * layers. A piece marked without a box keeps its own layer and collider, so it has to be on one of
 * those layers already.
 */
#include "content/setpieces/SeeThrough.h"
#include "content/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraOnTrigger.h"
#include "player/ObjectOnTrigger.h"

namespace SeeThrough {

GameObject* CameraVolume(GameObject* lens, float length, Vector2 section) {
    GameObject* v = GameObject::Create("SeeThroughVolume", lens);
    v->layer = Layers::CameraVolume;
    auto* box = v->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {section.x, section.y, length};
    // The box starts half a metre ahead of the lens: a length of 10 puts the centre at 5.5,
    // covering 0.5 to 10.5.
    box->center = {0, 0, 0.5f + length * 0.5f};
    v->AddComponent<Rigidbody>()->isKinematic = true;
    v->AddComponent<CameraOnTrigger>();
    return v;
}

void Mark(GameObject* piece) {
    piece->AddComponent<ObjectOnTrigger>();
}

void Mark(GameObject* piece, Vector3 centre, Vector3 size) {
    piece->layer = Layers::SeeThrough;
    auto* box = piece->AddComponent<BoxCollider>();
    box->size = size;
    box->center = centre;
    Mark(piece);
}

void SetLayerPairs() {
    for (int layer = 0; layer < 32; ++layer) {
        bool meets = layer == Layers::Building || layer == Layers::SeeThrough;
        Physics::IgnoreLayerCollision(Layers::CameraVolume, layer, !meets);
        // The camera volume is left out because its pair with this layer has to stay on.
        if (layer != Layers::CameraVolume) Physics::IgnoreLayerCollision(Layers::SeeThrough, layer);
    }
}
} // namespace SeeThrough
