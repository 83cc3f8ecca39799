/*
 * Builds a grid of ground heights that lies just under the roads and blends into sine-wave hills
 * away from them. Make stamps the road samples and junctions into two scratch grids, the gap to
 * the nearest road edge and the road's height, and then turns them into final heights. The gap is
 * kept as a second field. Both lookups share one bilinear Sample, which needs the grids that Make
 * has filled.
 */
#include "content/highway/HighwayTerrain.h"
#include <algorithm>
#include <cmath>

namespace {
// The hills where no road shapes the ground; `edge` is 0 inside the map and
// grows to 1 past its border, where the land rises to hide the world's end.
float Hills(float x, float z, float edge) {
    float h = 9.f * std::sin(x * 0.0042f + 1.3f) * std::cos(z * 0.0051f - 0.4f) +
              5.f * std::sin(x * 0.011f + z * 0.0083f) + 2.5f * std::sin(z * 0.021f - x * 0.013f);
    // The waves add up to at most 16.5 either way, so inside the map the hills stay between -10.5
    // and 22.5 m.
    return h + 6.f + edge * 70.f;
}
} // namespace

HighwayTerrain HighwayTerrain::Make(const HighwayLayout& layout, Vector2 extent) {
    HighwayTerrain t;
    const Vector2 span = extent * 1.35f;
    // The extra one turns a number of cells into a number of grid points.
    t.countX = int(std::ceil(span.x / kCell)) + 1;
    t.countZ = int(std::ceil(span.y / kCell)) + 1;
    t.origin = {-float(t.countX - 1) * kCell * 0.5f, 0.f, -float(t.countZ - 1) * kCell * 0.5f};
    const size_t count = size_t(t.countX) * size_t(t.countZ);
    // Per sample: metres from the nearest road's edge and the height there;
    // inside the verge of several roads the lowest one wins.
    std::vector<float> gap(count, 1e9f), roadY(count, 0.f);
    const float reach = kVerge + kBlend;
    auto stamp = [&](Vector3 p, float half) {
        const float r = half + reach;
        int x0 = std::max(0, int(std::floor((p.x - r - t.origin.x) / kCell)));
        int x1 = std::min(t.countX - 1, int(std::ceil((p.x + r - t.origin.x) / kCell)));
        int z0 = std::max(0, int(std::floor((p.z - r - t.origin.z) / kCell)));
        int z1 = std::min(t.countZ - 1, int(std::ceil((p.z + r - t.origin.z) / kCell)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                size_t i = size_t(z) * size_t(t.countX) + size_t(x);
                float gx = t.origin.x + float(x) * kCell - p.x,
                      gz = t.origin.z + float(z) * kCell - p.z;
                // Samples lie kStep apart along the line: allow for the chord.
                float e = std::max(0.f, std::sqrt(gx * gx + gz * gz) - half -
                                            HighwayLayout::kStep * 0.5f);
                // Taken before gap changes, since both branches need the old state. With roads at
                // 5 m and 2 m sharing a verge, 2 wins in either order, so the ground doesn't cover
                // the lower road.
                const bool wasInVerge = gap[i] <= kVerge;
                if (e <= kVerge) {
                    if (!wasInVerge || p.y < roadY[i]) roadY[i] = p.y;
                    gap[i] = std::min(gap[i], e);
                } else if (!wasInVerge && e < gap[i]) {
                    gap[i] = e;
                    roadY[i] = p.y;
                }
            }
    };
    for (const auto& r : layout.roads) {
        const float half = HighwayLayout::HalfWidth(r);
        for (Vector3 p : r.line) stamp(p, half);
    }
    // A circle of 1.41 times the half size reaches the square's corners: 14.1 m for a half size of
    // 10.
    for (const auto& j : layout.junctions)
        if (j.halfSize > 0.f) stamp(j.position, j.halfSize * 1.41f);

    t.heights.resize(count);
    t.roadGap.resize(count);
    const Vector2 half = extent * 0.5f;
    for (int z = 0; z < t.countZ; ++z)
        for (int x = 0; x < t.countX; ++x) {
            size_t i = size_t(z) * size_t(t.countX) + size_t(x);
            float wx = t.origin.x + float(x) * kCell, wz = t.origin.z + float(z) * kCell;
            // Negative inside the map and the distance past the border outside it. 150 m out, edge
            // is 0.5 and the land is raised by 35 m.
            float out = std::max(std::abs(wx) - half.x, std::abs(wz) - half.y);
            float edge = Mathf::SmoothStep(0.f, 1.f, out / 300.f);
            float hills = Hills(wx, wz, edge);
            float verge = roadY[i] - kBelowRoad;
            float blend = Mathf::SmoothStep(0.f, 1.f, (gap[i] - kVerge) / kBlend);
            // Samples no stamp reached still hold 1e9 and a filler height of 0, so they take the
            // hills alone.
            t.heights[i] = gap[i] > 1e8f ? hills : Mathf::Lerp(verge, hills, blend);
            t.roadGap[i] = std::min(gap[i], 1e4f);
        }
    return t;
}

float HighwayTerrain::Sample(const std::vector<float>& field, float x, float z) const {
    // Stopping just short of the last point keeps ix + 1 in range: with five points fx ends at
    // 3.999 and ix at 3. Positions off the grid get the border's value.
    float fx = Mathf::Clamp((x - origin.x) / kCell, 0.f, float(countX - 1) - 1e-3f);
    float fz = Mathf::Clamp((z - origin.z) / kCell, 0.f, float(countZ - 1) - 1e-3f);
    int ix = int(fx), iz = int(fz);
    float tx = fx - float(ix), tz = fz - float(iz);
    auto at = [&](int a, int b) { return field[size_t(b) * size_t(countX) + size_t(a)]; };
    float a = Mathf::Lerp(at(ix, iz), at(ix + 1, iz), tx);
    float b = Mathf::Lerp(at(ix, iz + 1), at(ix + 1, iz + 1), tx);
    return Mathf::Lerp(a, b, tz);
}

float HighwayTerrain::HeightAt(float x, float z) const {
    return Sample(heights, x, z);
}

float HighwayTerrain::RoadGapAt(float x, float z) const {
    return Sample(roadGap, x, z);
}
