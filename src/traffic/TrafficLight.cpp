/*
 * Start caches the waypoint's Node, and Update lights the lamp matching its mode; a missing node,
 * manager or player counts as dark.
 */
#include "traffic/TrafficLight.h"
#include "traffic/AIContoller.h"
#include "traffic/Node.h"

void TrafficLight::Start() {
    if (currentNode) nodeComponent = currentNode->gameObject()->GetComponent<Node>();
}

void TrafficLight::Update() {
    auto m = AIContoller::manager;
    // The null tests come first so that the distance is computed only when both positions exist.
    bool dark = !nodeComponent || !currentNode || !m || !m->player ||
                Vec3::Distance(m->player->position(), currentNode->position()) > kDarkDistance;
    TrafficMode mode = nodeComponent ? nodeComponent->trafficMode : TrafficMode::Go;
    SetActive(greenLight, !dark && mode == TrafficMode::Go);
    SetActive(yellowLight, !dark && mode == TrafficMode::Wait);
    SetActive(redLight, !dark && mode == TrafficMode::Stop);
}
