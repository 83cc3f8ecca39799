#pragma once
#include "platform/core/Component.h"

// The cabin camera's lens: on a screen narrower than 16:9 (a tablet) it keeps
// the 16:9 view's width and its bottom edge, widening the view upwards, so the
// steering wheel sits where the driving screen's bottom-centre cluster expects
// it on every shape. Wider screens keep the configured view.
class CabinLensFit : public Behaviour {
    COMPONENT(CabinLensFit)
public:
    float fieldOfView = 70.f; // vertical, degrees, at 16:9 and wider
    float pitch = 8.f;        // degrees down, at 16:9 and wider

    // The vertical field of view and the pitch for a screen of `aspect`.
    static void Fit(float fieldOfView, float pitch, float aspect, float* fovOut, float* pitchOut);

protected:
    void LateUpdate() override;
};
