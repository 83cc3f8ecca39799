#include "traffic/TrafficLight.h"
#include "traffic/AIContoller.h"
#include "traffic/Node.h"

namespace {
void Show(const Ref<GameObject>& lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
}
} // namespace

void TrafficLight::Start() {
    if (currentNode) nodeComponent = currentNode->gameObject()->GetComponent<Node>();
}

void TrafficLight::Update() {
    auto m = AIContoller::manager;
    bool dark = !nodeComponent || !currentNode || !m || !m->player ||
                Vec3::Distance(m->player->position(), currentNode->position()) > kDarkDistance;
    TrafficMode mode = nodeComponent ? nodeComponent->trafficMode : TrafficMode::Go;
    Show(greenLight, !dark && mode == TrafficMode::Go);
    Show(yellowLight, !dark && mode == TrafficMode::Wait);
    Show(redLight, !dark && mode == TrafficMode::Stop);
}
