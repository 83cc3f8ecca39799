#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class MeshRenderer;

// Removes a traffic car or pedestrian once it is far from the player and no
// camera sees its body. Either gives its place in the spawner's count back
// (cars through the spawner, which sees them gone).
class DespawnWhenFar : public Behaviour {
    COMPONENT(DespawnWhenFar)
public:
    float clearDistance = 150.f;
    Ref<GameObject> myRoot;
    Ref<MeshRenderer> myBody;
    bool human = false;

protected:
    void Update() override;
};
