#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Node;

// A signal post: shows its waypoint's trafficMode on three lamp objects,
// dark while the player is more than 200 units away.
class TrafficLight : public Behaviour {
    COMPONENT(TrafficLight)
public:
    Ref<Transform> currentNode;
    Ref<GameObject> redLight, yellowLight, greenLight;
    Ref<Node> nodeComponent;

    static constexpr float kDarkDistance = 200.f;

protected:
    void Start() override;
    void Update() override;
};
