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

    // How far back from the bus centre the camera must stand, looking at it
    // along `towards` (unit, camera axes), for every corner of the bus (camera
    // axes, from its centre) to lie inside `ndc` (x0, y0, x1, y1); the view's
    // half extents are tanX and tanY.
    static float FitDistance(const std::vector<Vector3>& corners, Vector3 towards, Vector4 ndc,
                             float tanX, float tanY, float nearClip);

protected:
    void LateUpdate() override;

private:
    bool Measure(GameObject* bus);
    GameObject* measured_ = nullptr;
    Vector3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0}; // bus-local
    float distance_ = -1.f;                     // below 0: not framing
    Vector2 laidOutFor_{0, 0};
    UiRect frameRect_;
    UiNodeList layout_;
};
