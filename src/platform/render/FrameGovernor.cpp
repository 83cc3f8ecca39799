#include "platform/render/FrameGovernor.h"
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Aimed at below the budget, so a frame's usual wobble stays inside it.
constexpr float kAim = 0.85f;
// Frames under this share of the budget may afford a larger view.
constexpr float kRoomy = 0.6f;
// Scales move in steps this size (no hunting between neighbours), up one at a time.
constexpr float kStep = 0.05f;
} // namespace

void FrameGovernor::SetTarget(float fps) {
    budget_ = 1.f / std::max(fps, 1.f);
    count_ = head_ = 0;
}

float FrameGovernor::Next(float frameSeconds) {
    times_[head_] = std::max(frameSeconds, 0.f);
    head_ = (head_ + 1) % kWindow;
    if (++count_ < kWindow) return scale_;
    float sorted[kWindow];
    std::copy(std::begin(times_), std::end(times_), sorted);
    std::nth_element(sorted, sorted + kWindow / 2, sorted + kWindow);
    const float typical = sorted[kWindow / 2];
    float next = scale_;
    if (typical > budget_) {
        // The view's cost taken as all in its pixels, which go with the
        // square of the scale: the scale that would fit, rounded down.
        const float fits = scale_ * std::sqrt(budget_ * kAim / std::max(typical, 1e-6f));
        next = std::floor(fits / kStep) * kStep;
    } else if (typical < budget_ * kRoomy) {
        next = scale_ + kStep;
    }
    next = std::clamp(next, kMinScale, kMaxScale);
    if (std::abs(next - scale_) > 1e-4f) {
        scale_ = next;
        count_ = head_ = 0; // times at the old scale say nothing of the new one
    }
    return scale_;
}
