#pragma once
#include "platform/core/Component.h"

class VehicleCamera;

// Changes the chase camera's follow distance with two fingers (apart: closer,
// together: farther) or the mouse wheel, within the bounds. A drag on its own
// area (an EventTrigger on its object, if any) pauses it.
class PinchAndZoom : public Behaviour {
    COMPONENT(PinchAndZoom)
public:
    static inline Ref<PinchAndZoom> instance;
    Ref<VehicleCamera> chaseCamera;
    float MouseZoomSpeed = 15.f; // distance per wheel unit
    float TouchZoomSpeed = 0.1f; // distance per square pixel of pinch
    float ZoomMinBound = 0.1f, ZoomMaxBound = 179.9f;
    bool isPressing = false;

    // Follow distance += z, clamped to the bounds.
    void Zoom(float z);

protected:
    void Awake() override;
    void Update() override;
};

// Reports whether two fingers are down while the player drags on its area.
// Its zoom values are configuration without effect.
class PinchAndZoomBusGame : public Behaviour {
    COMPONENT(PinchAndZoomBusGame)
public:
    static inline Ref<PinchAndZoomBusGame> instance;
    bool isPressing = false, CheckTouch = false;
    float MouseZoomSpeed = 15.f, TouchZoomSpeed = 0.1f, ZoomMinBound = 0.1f, ZoomMaxBound = 179.9f,
          NutralValue = 16.5f;

protected:
    void Awake() override;
    void Update() override;
};
