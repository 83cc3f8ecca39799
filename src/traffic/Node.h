#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "traffic/TrafficEnums.h"
#include <string>

// One waypoint of the traffic network. Its set-up step labels it
// "NextPoint" when the next waypoint is another node, "PreviousPoint" when
// it leads into a junction; drivers compare that label with their own
// direction to decide whether a signal applies to them.
class Node : public Behaviour {
    COMPONENT(Node)
public:
    Ref<Transform> previousNode;
    Ref<Transform> nextNode;
    float widthDistance = 5.f;
    Color nodeColor{0, 1, 0, 1};
    TrafficMode trafficMode = TrafficMode::Go;
    std::string nodeState;
    std::string mode = "OneWay";
    std::string parentPath;
    bool firistNode = false, lastNode = false;
    bool trafficNode = false;

protected:
    void Awake() override;
};
