#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Moves a driving-screen widget by `offset` (reference pixels) while the
// cabin view is on, where the steering wheel takes the bottom of the view,
// and back in the chase view.
class CabinViewShift : public Behaviour {
    COMPONENT(CabinViewShift)
public:
    Vector2 offset{0, 0};

protected:
    void Start() override;
    void Update() override;

private:
    Vector2 base_{0, 0};
};
