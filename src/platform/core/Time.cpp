/*
 * Keeps the frame clock, with a scaled time line for game logic beside an unscaled one.
 */
#include "platform/core/Time.h"
#include <algorithm>

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.f;
    time = unscaledTime = timeSinceLevelLoad = 0.0;
    timeScale = 1.f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.f / 3.f;
    frameCount = 0;
    inFixedTimeStep = false;
}

// Negative input counts as 0. With the default limit and scale 1, a 0.5 s frame adds 0.5 to
// unscaledTime but only a third to time.
void Time::Advance(float realDelta) {
    ++frameCount;
    unscaledDeltaTime = std::max(0.f, realDelta);
    unscaledTime += unscaledDeltaTime;
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * std::max(0.f, timeScale);
    time += deltaTime;
    timeSinceLevelLoad += deltaTime;
}
