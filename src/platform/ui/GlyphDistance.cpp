#include "platform/ui/GlyphDistance.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kFar = 1e20f;
} // namespace

void GlyphDistance::FromCoverage(const uint8_t* coverage, int w, int h, int pitch, int oversample,
                                 int spread, std::vector<uint8_t>* out) {
    const int k = std::max(oversample, 1), pad = spread * k;
    const int gw = w + 2 * pad, gh = h + 2 * pad;
    const size_t n = size_t(gw) * size_t(gh);
    // Squared distances to the nearest inside pixel (outer) and outside pixel
    // (inner); a partly covered pixel has the edge at (0.5 - coverage) from
    // its centre.
    outer_.assign(n, kFar);
    inner_.assign(n, 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = float(coverage[y * pitch + x]) / 255.f;
            if (a <= 0.f) continue;
            const size_t j = size_t(y + pad) * size_t(gw) + size_t(x + pad);
            if (a >= 1.f) {
                outer_[j] = 0.f;
                inner_[j] = kFar;
            } else {
                const float d = 0.5f - a;
                outer_[j] = d > 0.f ? d * d : 0.f;
                inner_[j] = d < 0.f ? d * d : 0.f;
            }
        }
    Transform(outer_, gw, gh);
    Transform(inner_, gw, gh);
    // Each result pixel reads the fine pixel at its centre.
    const int ow = gw / k, oh = gh / k;
    out->resize(size_t(ow) * size_t(oh));
    const float perPixel = 128.f / float(std::max(spread, 1) * k);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const size_t i = size_t(y * k + k / 2) * size_t(gw) + size_t(x * k + k / 2);
            const float d = std::sqrt(outer_[i]) - std::sqrt(inner_[i]); // > 0 outside
            (*out)[size_t(y) * size_t(ow) + size_t(x)] =
                uint8_t(std::clamp(std::lround(128.f - d * perPixel), 0L, 255L));
        }
}

void GlyphDistance::Transform(std::vector<float>& grid, int w, int h) {
    const size_t longest = size_t(std::max(w, h));
    line_.resize(longest);
    hull_.resize(longest);
    bounds_.resize(longest + 1);
    for (int x = 0; x < w; ++x) Transform1D(&grid[size_t(x)], h, w);
    for (int y = 0; y < h; ++y) Transform1D(&grid[size_t(y) * size_t(w)], w, 1);
}

// One line of the exact squared-distance transform: the lower envelope of the
// parabolas rooted at each sample (Felzenszwalb and Huttenlocher).
void GlyphDistance::Transform1D(float* grid, int n, int stride) {
    float* f = line_.data();
    int* v = hull_.data();
    float* z = bounds_.data();
    for (int q = 0; q < n; ++q) f[q] = grid[size_t(q) * size_t(stride)];
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1, k = 0; q < n; ++q) {
        float s = 0.f;
        do {
            const int r = v[k];
            s = (f[q] - f[r] + float(q * q - r * r)) / float(2 * (q - r));
        } while (s <= z[k] && --k > -1);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    for (int q = 0, k = 0; q < n; ++q) {
        while (z[k + 1] < float(q)) ++k;
        const int r = v[k];
        grid[size_t(q) * size_t(stride)] = f[r] + float((q - r) * (q - r));
    }
}
