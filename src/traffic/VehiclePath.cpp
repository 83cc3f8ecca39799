/*
 * Copies the first child's mode to the path's other Nodes, so it must run after WaysControl::Awake
 * has written that mode.
 */
#include "traffic/VehiclePath.h"
#include "platform/core/GameObject.h"
#include "traffic/Node.h"

void VehiclePath::Start() {
    GameObject* go = gameObject();
    if (go->childCount() == 0) return;
    firstNode = Ref<Transform>(&go->GetChild(0)->transform());
    nodeComponent = go->GetChild(0)->GetComponent<Node>();
    if (!nodeComponent) return;
    for (int i = 0; i < go->childCount(); ++i)
        if (auto n = go->GetChild(i)->GetComponent<Node>()) n->mode = nodeComponent->mode;
}
