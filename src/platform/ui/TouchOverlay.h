#pragma once
#include "platform/core/Math.h"
#include <functional>

// Something drawn over every scene's interface that can claim the touches: a
// full-screen panel of a long-lived service. The interface's event system asks
// it first; while it covers the screen, widgets get no touches and the
// overlay decides what a lift does. One per process, set by the game; empty
// parts mean it never covers.
struct TouchOverlay {
    std::function<bool()> coversScreen;
    // A finger lifted at `point` (screen pixels, origin bottom-left) while it covers.
    std::function<void(Vector2 point, Vector2 screen)> touchEnded;

    bool Covers() const { return coversScreen && coversScreen(); }
    void Lifted(Vector2 point, Vector2 screen) const {
        if (touchEnded) touchEnded(point, screen);
    }
};
