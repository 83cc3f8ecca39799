#pragma once

// Picks the scale (0.5 to 1.0 of the screen) the 3D view renders at, from the
// last frames' times, to hold a target frame rate: the interface still draws
// at full resolution. It judges the median of a short window (a single slow
// frame moves nothing), steps down at once to the scale its pixel-cost model
// says fits the budget, steps up slowly while frames are well inside it, and
// after each change waits for a window of frames drawn at the new scale.
class FrameGovernor {
public:
    static constexpr float kMinScale = 0.5f, kMaxScale = 1.f;
    static constexpr int kWindow = 15; // frames judged together

    explicit FrameGovernor(float targetFps = 30.f) { SetTarget(targetFps); }
    void SetTarget(float fps);
    // A drawn frame's time (seconds, at the current scale); gives the scale
    // for the next frame.
    float Next(float frameSeconds);
    float scale() const { return scale_; }

private:
    float budget_ = 1.f / 30.f; // seconds a frame may take
    float scale_ = kMaxScale;
    float times_[kWindow]{};
    int count_ = 0; // times recorded at the current scale (up to kWindow)
    int head_ = 0;
};
