#pragma once
#include <cstdint>
#include <vector>

// Signed distances to a glyph's edge from its anti-aliased coverage (0 out,
// 255 in), as the distance atlas stores them: 128 on the edge, 128 / spread
// more per pixel inwards, less outwards, clamped to 0..255. The coverage is
// drawn `oversample` times finer than the result (an odd factor, so each
// result pixel's centre is a fine pixel's centre); a fine pixel's coverage
// places the edge inside it and exact distances spread from the edge pixels
// (a separable squared-distance transform). At 3x a glyph's distances are
// within about a quarter pixel of the exact outline distance, in a fraction
// of the time an outline distance takes. Keeps its buffers for the next glyph.
class GlyphDistance {
public:
    // `w` and `h` are the fine coverage's size, multiples of `oversample`;
    // `out` gets (w / oversample + 2 spread) x (h / oversample + 2 spread)
    // bytes, rows top down: the glyph's box grown by `spread` pixels each side.
    void FromCoverage(const uint8_t* coverage, int w, int h, int pitch, int oversample, int spread,
                      std::vector<uint8_t>* out);

private:
    void Transform(std::vector<float>& grid, int w, int h);
    void Transform1D(float* grid, int n, int stride);
    std::vector<float> outer_, inner_, line_, bounds_;
    std::vector<int> hull_;
};
