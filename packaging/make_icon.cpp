// Draws the game's icon (a yellow city bus on a road, on a rounded sky-blue
// tile) as a square PNG of the given size. Run at build time for each icon
// size the desktop asks for: make_icon SIZE OUT.png
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded box centred at (cx, cy), half extents (hx, hy).
float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

void Over(Rgba& dst, Rgba src, bool inside) {
    if (!inside) return;
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return;
    dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
    dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
    dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
    dst.a = a;
}

// The picture at one point of the unit square (y down).
Rgba Sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    bool tile = RoundBox(x, y, .5f, .5f, .47f, .47f, .2f) < 0;
    Over(c, {0.36f + 0.2f * (1 - y), 0.66f + 0.15f * (1 - y), 0.93f, 1}, tile);
    Over(c, {0.22f, 0.24f, 0.27f, 1}, tile && y > .70f && y < .90f);
    Over(c, {0.95f, 0.95f, 0.9f, 1},
         tile && y > .79f && y < .81f && std::fmod(x + 1.f, .2f) < .11f);
    // Body, skirt stripe, windscreen and side windows, door.
    Over(c, {0.98f, 0.76f, 0.12f, 1}, RoundBox(x, y, .5f, .5f, .38f, .22f, .07f) < 0);
    Over(c, {0.85f, 0.36f, 0.12f, 1},
         RoundBox(x, y, .5f, .5f, .38f, .22f, .07f) < 0 && y > .58f && y < .63f);
    for (int i = 0; i < 4; ++i)
        Over(c, {0.55f, 0.85f, 0.98f, 1},
             RoundBox(x, y, .22f + .14f * float(i), .41f, .055f, .07f, .02f) < 0);
    Over(c, {0.55f, 0.85f, 0.98f, 1}, RoundBox(x, y, .81f, .47f, .04f, .13f, .02f) < 0);
    Over(c, {1.f, 0.97f, 0.7f, 1}, Circle(x, y, .86f, .66f, .025f) < 0);
    // Wheels with hubs.
    for (float wx : {.29f, .71f}) {
        Over(c, {0.12f, 0.12f, 0.13f, 1}, Circle(x, y, wx, .72f, .085f) < 0);
        Over(c, {0.7f, 0.72f, 0.75f, 1}, Circle(x, y, wx, .72f, .035f) < 0);
    }
    return c;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon SIZE OUT.png\n");
        return 2;
    }
    int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: size must be 16 to 1024\n");
        return 2;
    }
    constexpr int kSub = 4; // 4x4 samples a pixel: smooth edges at every size
    std::vector<unsigned char> px(size_t(size) * size_t(size) * 4);
    for (int py = 0; py < size; ++py)
        for (int pxl = 0; pxl < size; ++pxl) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Rgba s = Sample((float(pxl) + (float(sx) + .5f) / kSub) / float(size),
                                    (float(py) + (float(sy) + .5f) / kSub) / float(size));
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
                }
            unsigned char* o = &px[(size_t(py) * size_t(size) + size_t(pxl)) * 4];
            float n = kSub * kSub;
            o[0] = (unsigned char)std::lround(a > 0 ? 255.f * r / a : 0.f);
            o[1] = (unsigned char)std::lround(a > 0 ? 255.f * g / a : 0.f);
            o[2] = (unsigned char)std::lround(a > 0 ? 255.f * b / a : 0.f);
            o[3] = (unsigned char)std::lround(255.f * a / n);
        }
    if (!stbi_write_png(argv[2], size, size, 4, px.data(), size * 4)) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
