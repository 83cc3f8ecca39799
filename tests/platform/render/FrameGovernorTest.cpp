/*
 * Runs a frame governor in a closed loop against a simulated device and checks where the render
 * scale ends up. Drive feeds each frame's time to Next, and the scale that comes back sets the
 * cost of the following frame. The first half of a run is left for settling; only the second half
 * is counted for scale changes and missed budgets.
 */
#include "platform/render/FrameGovernor.h"
#include <gtest/gtest.h>
#include <string>

namespace {
// A device whose frame costs `fixed` plus `pixels` at full scale, growing with
// the square of the scale, and every `spikeEvery` frames (0: never) one hitch.
struct Device {
    float fixed, pixels;
    int spikeEvery = 0;
    float FrameAt(float scale, int frame) const {
        if (spikeEvery && frame % spikeEvery == spikeEvery - 1)
            return 0.25f; // a hitch: a load, a page-in
        return fixed + pixels * scale * scale;
    }
};

struct Outcome {
    float lowest = 1.f, last = 1.f;
    int changesInSecondHalf = 0, overBudgetInSecondHalf = 0;
};

Outcome Drive(FrameGovernor& g, const Device& d, float fps, int frames = 600) {
    Outcome r;
    float scale = g.scale();
    for (int f = 0; f < frames; ++f) {
        const float t = d.FrameAt(scale, f);
        const bool spike = d.spikeEvery && f % d.spikeEvery == d.spikeEvery - 1;
        // A hitch of 0.25 s misses every budget used here, so it is left out of the count; the
        // governor still receives it through Next.
        if (f >= frames / 2 && !spike && t > 1.f / fps) ++r.overBudgetInSecondHalf;
        const float next = g.Next(t);
        if (f >= frames / 2 && next != scale) ++r.changesInSecondHalf;
        scale = next;
        EXPECT_GE(scale, FrameGovernor::kMinScale);
        EXPECT_LE(scale, FrameGovernor::kMaxScale);
        r.lowest = std::min(r.lowest, scale);
    }
    r.last = scale;
    return r;
}
} // namespace

TEST(FrameGovernor, HoldsTheTargetAndSettles) {
    struct Case {
        const char* name;
        Device device;
        float fps, lowest, highest; // where the scale ends
        bool neverLowered;
    };
    // Worked for the slow device: 0.005 + 0.045 * s * s fits into 1/30 s up to s of about 0.79, so
    // an end between 0.6 and 0.75 lies inside the budget.
    for (const Case& c : {
             Case{"steady, inside the budget", {0.005f, 0.012f}, 30, 1.f, 1.f, true},
             Case{"hitches every 10 frames", {0.005f, 0.012f, 10}, 30, 1.f, 1.f, true},
             Case{"a slow device", {0.005f, 0.045f}, 30, 0.6f, 0.75f, false},
             Case{"a slow device with hitches", {0.005f, 0.045f, 25}, 30, 0.6f, 0.75f, false},
             Case{"too slow even at half scale", {0.02f, 0.1f}, 30, 0.5f, 0.5f, false},
             Case{"60 frames a second asked", {0.004f, 0.02f}, 60, 0.6f, 0.8f, false},
         }) {
        FrameGovernor g(c.fps);
        const Outcome r = Drive(g, c.device, c.fps);
        EXPECT_GE(r.last, c.lowest - 1e-4f) << c.name;
        EXPECT_LE(r.last, c.highest + 1e-4f) << c.name;
        EXPECT_EQ(r.changesInSecondHalf, 0) << c.name;
        if (c.neverLowered) {
            // The final scale alone would miss a dip that later recovered.
            EXPECT_EQ(r.lowest, 1.f) << c.name;
        }
        // Once settled, frames fit the budget wherever half scale can make them.
        if (c.lowest > FrameGovernor::kMinScale) {
            EXPECT_EQ(r.overBudgetInSecondHalf, 0) << c.name;
        }
    }
}

TEST(FrameGovernor, ComesBackToFullScaleWhenTheLoadGoes) {
    FrameGovernor g;
    Drive(g, {0.005f, 0.045f}, 30);
    ASSERT_LT(g.scale(), 0.8f);
    // The same governor carries on from its lowered scale; without the check above, ending at 1
    // would prove nothing.
    const Outcome r = Drive(g, {0.004f, 0.008f}, 30);
    EXPECT_EQ(r.last, 1.f);
}
