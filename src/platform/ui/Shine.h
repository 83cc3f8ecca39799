#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A bright band that sweeps across the image on the same object, pauses and
// sweeps again; drawn while the component is enabled. Runs on real time so it
// keeps moving in a paused menu.
class Shine : public Component {
    COMPONENT(Shine)
public:
    Color color{1, 1, 1, 0.55f};
    float width = 0.18f; // of the image's size
    float sweepSeconds = 0.9f;
    float pauseSeconds = 1.6f;
    // Band position for a time: -1 (before the left edge) to 2 (past the right).
    float BandPosition(double seconds) const;
};
