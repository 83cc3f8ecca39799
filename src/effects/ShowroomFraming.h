#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"
#include <vector>

class RectTransform;

// The showroom camera's distance to the bus on show: while `frame` (a screen
// area of the garage, between its browsing arrows) is shown, the camera keeps
// its orbiting direction and moves along it until the whole bus, by its
// length and height, fits inside that area on any screen shape; it glides
// there when another bus is shown.
class ShowroomFraming : public Behaviour {
    COMPONENT(ShowroomFraming)
public:
    std::vector<Ref<GameObject>> buses; // the one active is the one framed
    Ref<RectTransform> frame;
    float glide = 4.f; // per second: how fast the distance follows a change

protected:
    void LateUpdate() override;

private:
    bool Measure(GameObject* bus);
    Ref<GameObject> measured_;                  // the bus the box was taken from
    Vector3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0}; // bus-local
    float distance_ = -1.f;                     // below 0: not framing
    Vector2 laidOutFor_{0, 0};
    UiRect frameRect_;
    UiNodeList layout_;
};
