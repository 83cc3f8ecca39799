#pragma once
#include <string>

class Scene;

// What the window build adds to the frame: events, drawing, presenting. The
// headless build runs with none.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Frame step 1. Returns false when the user closed the window.
    virtual bool PollEvents() = 0;
    // Frame step 9.
    virtual void Render(Scene& scene) = 0;
    // Seconds since the previous frame, measured by the front end's clock.
    virtual float FrameDelta() = 0;
    // Writes the last rendered frame as a PNG. False (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};
