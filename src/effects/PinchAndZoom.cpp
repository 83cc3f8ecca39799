/*
 * Converts pinches and wheel turns into changes of the chase camera's follow distance, which Zoom
 * clamps. Drag events from an optional EventTrigger raise isPressing, which makes PinchAndZoom
 * skip its update, whereas PinchAndZoomBusGame samples the touch count only while it is raised.
 */
#include "effects/PinchAndZoom.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/VehicleCamera.h"

namespace {
// Drag and end-of-drag on the object's own area set and clear `pressing`.
template <class T> void WatchPresses(T& c) {
    auto trigger = c.template GetComponent<EventTrigger>();
    if (!trigger) return;
    // The listeners hold a Ref and test it on each call, since the trigger may call them after the
    // component is gone.
    Ref<T> me = c.template self<T>();
    trigger->onDrag.AddListener([me](float, float) {
        if (me) me->isPressing = true;
    });
    trigger->onEndDrag.AddListener([me] {
        if (me) me->isPressing = false;
    });
}

float SquaredGap(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return glm::dot(d, d);
}
} // namespace

void PinchAndZoom::Awake() {
    instance = self<PinchAndZoom>();
    WatchPresses(*this);
}

void PinchAndZoom::Zoom(float z) {
    if (!chaseCamera) return;
    chaseCamera->followDistance =
        Mathf::Clamp(chaseCamera->followDistance + z, ZoomMinBound, ZoomMaxBound);
}

void PinchAndZoom::Update() {
    if (isPressing) return;
    if (Input::touchCount() == 2) {
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // Subtracting each finger's delta recovers its previous position. If the gap grows from 10
        // to 12 pixels, (100 - 144) * 0.1 = -4.4, so the camera moves closer.
        float before = SquaredGap(a.position - a.deltaPosition, b.position - b.deltaPosition);
        float now = SquaredGap(a.position, b.position);
        if (before != now) Zoom((before - now) * TouchZoomSpeed);
    } else if (float wheel = Input::mouseScrollDelta().y; wheel != 0.f) {
        Zoom(wheel * MouseZoomSpeed);
    }
    Zoom(0.f); // the distance stays within the bounds after the gesture
}

void PinchAndZoomBusGame::Awake() {
    instance = self<PinchAndZoomBusGame>();
    WatchPresses(*this);
}

void PinchAndZoomBusGame::Update() {
    // CheckTouch keeps its last value once the drag ends.
    if (isPressing) CheckTouch = Input::touchCount() == 2;
}
