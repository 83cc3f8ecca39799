/*
 * Turns a name into RGBA pixels by looking up a generator and calling it at the centre of each
 * pixel. Generators take u and v between 0 and 1 and return a colour, built from repeating cells
 * and from Hash, Noise and Fbm. These depend on nothing but their arguments, so a name gives the
 * same picture each time. Make clamps the colours and stores them as bytes with full alpha.
 */
#include "platform/render/ProceduralTexture.h"
#include "platform/core/Math.h"
#include <functional>
#include <unordered_map>

namespace {
// Mixes the cell and seed into 24 bits and divides by their maximum, giving 0 to 1 with both ends
// possible. The unsigned arithmetic wraps by definition, so large products are harmless.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

// Tileable value noise over a period of `cells`.
float Noise(float u, float v, int cells, int seed) {
    float x = u * float(cells), y = v * float(cells);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        // Wraps a corner into 0..cells-1, negatives included: with 8 cells, 8 becomes 0 and -1
        // becomes 7. The right edge therefore meets the left without a seam.
        return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Eases the blend so that its slope is zero at the corners and the grid shows less: 0.25
    // becomes 0.15625, and 0.5 stays 0.5.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Mathf::Lerp(at(x0, y0), at(x0 + 1, y0), sx);
    float b = Mathf::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return Mathf::Lerp(a, b, sy);
}

// Adds four layers of noise, each with twice the cells and half the weight. From 8 cells that is
// 8, 16, 32 and 64, whole numbers that still tile. The weights sum to 0.9375, and dividing by that
// brings the result back to 0..1.
float Fbm(float u, float v, int cells, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < 4; ++o) {
        sum += amp * Noise(u, v, cells << o, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

using Pixel = std::function<Vector3(float u, float v)>;

// The table is built on the first call and kept, so the returned reference and its iterators stay
// good.
const std::unordered_map<std::string, Pixel>& Generators() {
    static const std::unordered_map<std::string, Pixel> g = {
        {"checker",
         [](float u, float v) {
             // Eight cells a side is an even number, so the colours still alternate where the
             // texture repeats. At u 0.3, v 0.1 the cells are 2 and 0, an even sum: bright.
             bool on = (int(u * 8) + int(v * 8)) % 2 == 0;
             return Vector3(on ? 1.f : 0.55f);
         }},
        {"grid",
         [](float u, float v) {
             // At 256 pixels a cell is 32 wide, and 0.06 of it covers two pixel centres.
             float fu = std::fmod(u * 8, 1.f), fv = std::fmod(v * 8, 1.f);
             bool line = fu < 0.06f || fv < 0.06f;
             return Vector3(line ? 0.5f : 1.f);
         }},
        {"noise", [](float u, float v) { return Vector3(0.6f + 0.4f * Fbm(u, v, 8, 1)); }},
        {"asphalt",
         [](float u, float v) {
             // The factor 256 matches Make's default size, so the grain changes with each pixel.
             float n =
                 0.75f + 0.15f * Fbm(u, v, 16, 2) + 0.1f * Hash(int(u * 256), int(v * 256), 3);
             return Vector3(n);
         }},
        {"road",
         [](float u, float v) {
             float n = 0.7f + 0.15f * Fbm(u, v, 16, 2);
             Vector3 c(n);
             if (u < 0.04f || u > 0.96f) c = Vector3(1.f); // edge lines
             // The dash fills the first half of each v unit and the gap the second, so the pattern
             // repeats evenly along a strip.
             bool dash = std::fmod(v, 1.f) < 0.5f;
             if (std::abs(u - 0.5f) < 0.015f && dash) c = Vector3(1.f, 0.95f, 0.6f);
             return c;
         }},
        {"grass",
         [](float u, float v) {
             float n = Fbm(u, v, 8, 4);
             float blade = Hash(int(u * 256), int(v * 256), 5);
             return Vector3(0.55f + 0.25f * n, 0.8f + 0.2f * n, 0.5f + 0.2f * n) *
                    (0.85f + 0.15f * blade);
         }},
        {"dirt",
         [](float u, float v) {
             float n = Fbm(u, v, 8, 6);
             return Vector3(0.75f + 0.25f * n, 0.65f + 0.2f * n, 0.5f + 0.15f * n);
         }},
        {"sand",
         [](float u, float v) {
             float n = 0.85f + 0.15f * Hash(int(u * 256), int(v * 256), 7);
             return Vector3(1.f, 0.93f, 0.78f) * n;
         }},
        {"snow", [](float u, float v) { return Vector3(0.92f + 0.08f * Fbm(u, v, 8, 8)); }},
        {"brick",
         [](float u, float v) {
             int row = int(v * 16);
             // Odd rows shift by half a brick. With 16 rows, the last and first differ, so the
             // bond continues across the v edge.
             float x = u * 8 + (row % 2) * 0.5f;
             float fx = std::fmod(x, 1.f), fy = std::fmod(v * 16, 1.f);
             // Both joints come out equally wide: 0.06 / 8 and 0.12 / 16 are each 0.0075 of the
             // texture.
             bool mortar = fx < 0.06f || fy < 0.12f;
             float n = 0.85f + 0.15f * Hash(int(x), row, 9);
             return mortar ? Vector3(0.9f) : Vector3(0.8f, 0.45f, 0.35f) * n;
         }},
        {"concrete",
         [](float u, float v) {
             float n = 0.8f + 0.12f * Fbm(u, v, 8, 10);
             bool seam = std::fmod(u * 2, 1.f) < 0.01f || std::fmod(v * 2, 1.f) < 0.01f;
             return Vector3(seam ? n * 0.7f : n);
         }},
        {"windows",
         [](float u, float v) {
             float fx = std::fmod(u * 4, 1.f), fy = std::fmod(v * 8, 1.f);
             bool glass = fx > 0.2f && fx < 0.8f && fy > 0.25f && fy < 0.8f;
             // One value for the whole pane. "windows_lit" repeats this hash, the grid and the
             // pane edges; change them together or the glow leaves the panes.
             float lit = Hash(int(u * 4), int(v * 8), 11);
             if (!glass) return Vector3(0.85f);
             // Panes a little different each, some with the blinds down.
             float shade = 0.85f + 0.3f * lit;
             return lit > 0.82f ? Vector3(0.62f, 0.6f, 0.55f)
                                : Vector3(0.26f, 0.34f, 0.44f) * shade + Vector3(0.f, 0.f, 0.04f);
         }},
        {"windows_lit",
         [](float u, float v) {
             // The lit panes of "windows", warm, the rest dark.
             float fx = std::fmod(u * 4, 1.f), fy = std::fmod(v * 8, 1.f);
             bool glass = fx > 0.2f && fx < 0.8f && fy > 0.25f && fy < 0.8f;
             float lit = Hash(int(u * 4), int(v * 8), 11);
             // Panes with a value below 0.45 stay dark, and brighter values give a paler light.
             if (!glass || lit < 0.45f) return Vector3(0.f);
             return Vector3(1.f, 0.8f + 0.2f * lit, 0.55f + 0.3f * lit);
         }},
        {"radial",
         [](float u, float v) {
             // White in the middle fading smoothly to black at the rim.
             float d =
                 std::min(1.f, 2.f * std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)));
             // The distance reaches 1 at the middle of each edge. The corners would give about
             // 1.41, and the minimum above keeps them from turning `t` negative.
             float t = 1.f - d;
             return Vector3(t * t * (3.f - 2.f * t));
         }},
        {"ledboard",
         [](float u, float v) {
             // A dot-matrix display: round dots, some lit in word-like runs.
             int cx = int(u * 48), cy = int(v * 8);
             float fx = u * 48 - float(cx) - 0.5f, fy = v * 8 - float(cy) - 0.5f;
             // 0.16 is 0.4 squared: the dot's radius is 0.4 of a cell.
             bool dot = fx * fx + fy * fy < 0.16f;
             bool gapCol = cx % 9 == 8 || cx < 2 || cx > 45;
             // Halving the column gives neighbours such as 10 and 11 the same value, so dots light
             // in pairs. The top and bottom rows stay dark.
             bool lit = !gapCol && cy > 0 && cy < 7 && Hash(cx / 2, cy, 17) > 0.35f;
             return Vector3(dot ? (lit ? 1.f : 0.08f) : 0.02f);
         }},
        {"saloon",
         [](float u, float v) {
             // A lit bus cabin seen through a pane, u up from the sill: three
             // ceiling lamps, light falling off downwards, two dark seat backs
             // with headrests at the bottom.
             float light =
                 0.08f + 0.5f * Mathf::SmoothStep(0.f, 1.f, Mathf::InverseLerp(0.25f, 0.86f, u));
             float lamp = std::fmod(v * 3.f, 1.f);
             if (u > 0.87f && u < 0.95f && lamp > 0.15f && lamp < 0.85f) light = 1.f;
             for (float c : {0.28f, 0.72f}) {
                 float d = (v - c) / 0.19f;
                 // The top of a seat back is a curve, at 0.38 in the middle and falling to 0.28 at
                 // the sides. The first seat spans v 0.09 to 0.47.
                 if (std::abs(d) < 1.f && u < 0.38f - 0.1f * d * d) light *= 0.35f;
             }
             return Vector3(light, light * 0.88f, light * 0.66f);
         }},
        {"stripes",
         [](float u, float) { return Vector3(std::fmod(u * 8, 1.f) < 0.5f ? 1.f : 0.2f); }},
        {"water",
         [](float u, float v) {
             float n = Fbm(u, v, 4, 12);
             return Vector3(0.5f + 0.3f * n, 0.7f + 0.2f * n, 0.9f + 0.1f * n);
         }},
        {"wood",
         [](float u, float v) {
             // The noise shifts u by up to 0.1, that is 1.2 of the 12 rings, which bends them.
             float ring = std::fmod((u + 0.1f * Fbm(u, v, 4, 13)) * 12, 1.f);
             return Vector3(0.8f, 0.6f, 0.4f) * (0.8f + 0.2f * ring);
         }},
        {"leaves",
         [](float u, float v) {
             float n = Fbm(u, v, 16, 14);
             return Vector3(0.5f + 0.3f * n, 0.8f + 0.2f * n, 0.45f + 0.2f * n);
         }},
        {"metal",
         [](float u, float v) { return Vector3(0.8f + 0.15f * Noise(u * 0.05f, v, 64, 15)); }},
    };
    return g;
}
} // namespace

ProceduralTexture ProceduralTexture::Make(const std::string& name, int size) {
    ProceduralTexture t;
    auto it = Generators().find(name);
    // The empty result is what GpuResources::Texture tests to fall back to white.
    if (it == Generators().end() || size <= 0) return t;
    t.width = t.height = size;
    t.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With 256 pixels, u runs from 0.5 / 256 to 255.5 / 256 and never reaches 1, so int(u
            // * 8) stops at 7. The clamp keeps the byte conversions below in range.
            Vector3 c = glm::clamp(
                it->second((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)),
                Vector3(0.f), Vector3(1.f));
            uint8_t* p = &t.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = uint8_t(c.x * 255.f + 0.5f);
            p[1] = uint8_t(c.y * 255.f + 0.5f);
            p[2] = uint8_t(c.z * 255.f + 0.5f);
            p[3] = 255;
        }
    return t;
}
