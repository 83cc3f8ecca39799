#include "platform/ui/GlyphDistance.h"
#include <cmath>
#include <gtest/gtest.h>

// A glyph's distance field from its finer coverage matches the exact
// distance to the shape's edge: a disc off the box's centre, so a swapped
// axis or a shifted row shows too.
TEST(GlyphDistance, FollowsTheExactDistanceToAnOffCentreDisc) {
    constexpr int kW = 30, kH = 20, kFine = 3, kSpread = 6;
    constexpr float kCx = 12.3f, kCy = 8.7f, kR = 6.4f; // in result pixels, y down
    const int fw = kW * kFine, fh = kH * kFine;
    std::vector<uint8_t> coverage(size_t(fw) * fh);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            int in = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx) {
                    float px = (float(x) + (float(sx) + 0.5f) / 8.f) / kFine;
                    float py = (float(y) + (float(sy) + 0.5f) / 8.f) / kFine;
                    in += std::hypot(px - kCx, py - kCy) < kR;
                }
            coverage[size_t(y) * fw + size_t(x)] = uint8_t(std::lround(float(in) * 255.f / 64.f));
        }
    GlyphDistance distance;
    std::vector<uint8_t> out;
    distance.FromCoverage(coverage.data(), fw, fh, fw, kFine, kSpread, &out);
    const int ow = kW + 2 * kSpread, oh = kH + 2 * kSpread;
    ASSERT_EQ(out.size(), size_t(ow) * oh);
    float worst = 0.f;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float inside =
                kR - std::hypot(float(x - kSpread) + 0.5f - kCx, float(y - kSpread) + 0.5f - kCy);
            float stored = (float(out[size_t(y) * ow + size_t(x)]) - 128.f) * kSpread / 128.f;
            if (std::abs(inside) < kSpread - 0.5f)
                worst = std::max(worst, std::abs(stored - inside));
            else
                EXPECT_EQ(out[size_t(y) * ow + size_t(x)] > 128, inside > 0) << x << "," << y;
        }
    EXPECT_LT(worst, 0.3f) << "pixels off the exact distance";
}
