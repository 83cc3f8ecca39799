#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class Node;

// A path of waypoints: its children are the path's Node objects, in order.
// At start the whole path takes the mode its junction gave the first node.
class VehiclePath : public Behaviour {
    COMPONENT(VehiclePath)
public:
    Color pathColor{1, 0.5f, 0, 1};
    Ref<Node> nodeComponent;
    Ref<Transform> firstNode;

protected:
    void Start() override;
};
