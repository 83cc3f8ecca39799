/*
 * Builds the land as a height grid with one surface per sample. Build first lays down the natural
 * land with the river cut out, keeping a dry copy and the depth of the cut, then smooths and
 * grades each track against those grids. Once the tracks' ends agree in height, their beds are
 * pressed into the grid, roughened, and the leftover samples are classified. The order matters:
 * profiles must read the land before a bed has changed it, and classifying touches only samples
 * that still say Grass.
 */
#include "content/offroad/OffroadTerrain.h"
#include "content/offroad/OffroadLayout.h"
#include <algorithm>
#include <cmath>
#include <map>

using namespace OffroadLayout;

namespace {
constexpr float kTrackStep = 3.f;    // metres between centre-line samples
constexpr float kMaxGrade = 0.11f;   // of a track's bed
constexpr float kShoulder = 12.f;    // cut and fill blend beside a track
constexpr float kBridgeReach = 45.f; // along the track from the bridge's middle

// Eases from 0 at a to 1 at b with level ends, so blends meet their surroundings without a crease;
// halfway between the two it gives 0.5.
float Smooth01(float a, float b, float x) {
    return Mathf::SmoothStep(0.f, 1.f, Mathf::InverseLerp(a, b, x));
}

// Four waves from long to short. Their amplitudes add up to 17.6, so the hills stay within 17.6 m
// either side of zero, and the same place gives the same height on each call.
float Hills(float x, float z) {
    return 9.f * std::sin(x * 0.0071f + 0.3f) * std::cos(z * 0.0059f) +
           5.f * std::sin((x + z) * 0.011f + 1.7f) +
           2.5f * std::sin(x * 0.027f + 2.f) * std::sin(z * 0.023f) +
           1.1f * std::sin(x * 0.061f) * std::cos(z * 0.057f + 0.5f);
}

float Raw(float x, float z) {
    float h = Hills(x, z);
    h += 0.02f * std::min(std::abs(x - RiverX(z)), 400.f); // the valley rises from the river
    // Taking the larger of the two coordinates makes the rim follow a square, like the map, rather
    // than a circle.
    h += 26.f * Smooth01(560.f, 760.f, std::max(std::abs(x), std::abs(z))); // a rim of hills
    Vector2 d = Vector2(x, z) - kPeak;
    h += kPeakHeight * std::exp(-glm::dot(d, d) / (2.f * kPeakRadius * kPeakRadius));
    return h;
}

// Within the radius the result is the plateau's own height; the land returns over the blend
// distance outside it.
float Level(const Plateau& p, float x, float z, float h) {
    float d = glm::length(Vector2(x, z) - p.centre);
    return Mathf::Lerp(p.height, h, Smooth01(p.radius, p.radius + p.blend, d));
}

// How far below the land the river cuts at a place (0 away from it).
float RiverCut(float x, float z) {
    float dr = std::abs(x - RiverX(z));
    float half = kRiverWidth * 0.5f;
    if (dr > kRiverWidth) return 0.f;
    float depth = kRiverDepth;
    // At the ford the cut is the water's drop below the bank plus kFordDepth, so just kFordDepth
    // of water is left to drive through. That holds for 18 m either side and reaches the full
    // river depth at 40 m.
    float ford = Smooth01(18.f, 40.f, std::abs(z - kFordZ)); // 0 at the ford
    depth = Mathf::Lerp(kWaterBelowBank + kFordDepth, depth, ford);
    return depth * (1.f - Smooth01(half, kRiverWidth, dr));
}

Surface SurfaceOfId(const std::string& id) {
    return id.rfind("gravel", 0) == 0 ? Surface::Gravel : Surface::Dirt;
}

// Catmull-Rom through the points, sampled about every kTrackStep metres.
std::vector<Vector3> SmoothLine(const std::vector<Vector3>& pts) {
    std::vector<Vector3> out;
    if (pts.size() < 2) return pts;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The first and last points stand in for their missing neighbours, so the curve still
        // passes through both ends.
        Vector3 p0 = pts[i ? i - 1 : 0], p1 = pts[i], p2 = pts[i + 1],
                p3 = pts[std::min(i + 2, pts.size() - 1)];
        // At least one step, so two points at the same place cannot divide by zero. A 10 m gap
        // gives 4 steps of about 2.5 m. Each segment leaves out its end point, which the next one
        // starts with.
        int n = std::max(1, int(std::ceil(glm::length(p2 - p1) / kTrackStep)));
        for (int k = 0; k < n; ++k) {
            float t = float(k) / float(n), t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.f * p1) + (-p0 + p2) * t +
                                  (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3));
        }
    }
    out.push_back(pts.back());
    // The map's heights are dropped here; Profile relies on this to measure level distances
    // between samples and then writes the real heights.
    for (Vector3& p : out) p.y = 0.f;
    return out;
}

bool NearBridge(float x, float z) {
    return std::abs(z - kBridgeZ) < 12.f && std::abs(x - RiverX(z)) < kBridgeReach;
}

// The bed's heights along a line: the land's, smoothed and kept within the
// grade.
void Profile(std::vector<Vector3>& line, const HeightField& land, const HeightField& dry) {
    size_t n = line.size();
    std::vector<float> h(n);
    // Around the bridge the dry land is read, otherwise the bed would dip into the river channel
    // instead of crossing it.
    for (size_t i = 0; i < n; ++i)
        h[i] = (NearBridge(line[i].x, line[i].z) ? dry : land).Height(line[i].x, line[i].z);
    // Four passes of a moving average over up to 13 samples, about 36 m. Near an end the window
    // shrinks: the first sample averages itself and the six after it.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<float> s = h;
        for (size_t i = 0; i < n; ++i) {
            float sum = 0.f;
            int count = 0;
            for (long j = std::max(0L, long(i) - 6); j <= std::min(long(n) - 1, long(i) + 6); ++j) {
                sum += h[size_t(j)];
                ++count;
            }
            s[i] = sum / float(count);
        }
        h = s;
    }
    // The forward sweep limits each sample against the one before, the backward sweep against the
    // one after. With 3 m between samples, neighbours end up at most 0.33 m apart in height. The
    // backward sweep comes last and settles every pair.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 1; i < n; ++i) {
            float step = kMaxGrade * glm::length(line[i] - line[i - 1]);
            h[i] = Mathf::Clamp(h[i], h[i - 1] - step, h[i - 1] + step);
        }
        for (size_t i = n - 1; i-- > 0;) {
            float step = kMaxGrade * glm::length(line[i + 1] - line[i]);
            h[i] = Mathf::Clamp(h[i], h[i + 1] - step, h[i + 1] + step);
        }
    }
    for (size_t i = 0; i < n; ++i) line[i].y = h[i];
}

// Tracks meeting at a junction meet at one height: the mean of their ends,
// eased into each bed over the last stretch before it.
void JoinAtJunctions(std::vector<OffroadTrack>& tracks) {
    constexpr float kEase = 36.f;
    std::map<std::pair<long, long>, std::pair<float, int>> ends;
    // Ends belong to one junction when they round to the same whole metre in x and z, so small
    // differences in the map's points do no harm.
    auto key = [](Vector3 p) { return std::make_pair(std::lround(p.x), std::lround(p.z)); };
    for (const auto& t : tracks)
        for (Vector3 p : {t.line.front(), t.line.back()}) {
            auto& e = ends[key(p)];
            e.first += p.y;
            e.second += 1;
        }
    for (auto& t : tracks) {
        auto& line = t.line;
        for (Vector3 end : {line.front(), line.back()}) {
            const auto& e = ends[key(end)];
            float joint = e.first / float(e.second);
            // An end that meets no other track is its own mean, so its delta is 0 and the bed
            // stays as it was.
            float delta = joint - end.y;
            for (Vector3& p : line) {
                float d = glm::length(Vector2(p.x - end.x, p.z - end.z));
                // The full correction applies at the end itself, half of it 18 m away and none
                // from 36 m on.
                if (d < kEase) p.y += delta * (1.f - Mathf::SmoothStep(0.f, 1.f, d / kEase));
            }
        }
    }
}
} // namespace

float OffroadTerrain::Natural(float x, float z) {
    // The village sits at the ground plane: the land is lowered to meet it.
    static const float offset = Raw(kVillage.centre.x, kVillage.centre.y);
    // Subtracting the raw height at the village centre puts that point at 0. The farm below is
    // levelled to its own natural height instead, so it keeps its place in the hills.
    float h = Raw(x, z) - offset;
    h = Level(kVillage, x, z, h);
    static const float farm = Raw(kFarm.centre.x, kFarm.centre.y) - offset;
    return Level({kFarm.centre, kFarm.radius, kFarm.blend, farm}, x, z, h);
}

// Measured at the river's centre line, so the water is level from bank to bank but follows the
// land along its course.
float OffroadTerrain::WaterHeight(float z) const {
    return Natural(RiverX(z), z) - kWaterBelowBank;
}

float OffroadTerrain::Grip(Surface s) {
    switch (s) {
    case Surface::Gravel:
        return 0.85f;
    case Surface::Dirt:
        return 0.8f;
    case Surface::Grass:
        return 0.7f;
    case Surface::Field:
        return 0.65f;
    case Surface::Mud:
        return 0.5f;
    case Surface::Rock:
        return 0.9f;
    case Surface::Water:
        return 0.55f;
    }
    return 1.f;
}

Surface OffroadTerrain::SurfaceAt(float x, float z) const {
    const HeightField& f = field;
    // Takes the nearest sample without blending; places off the grid get the surface at its edge.
    int ix = Mathf::Clamp(int(std::lround((x - f.origin.x) / f.spacing)), 0, f.resolutionX - 1);
    int iz = Mathf::Clamp(int(std::lround((z - f.origin.y) / f.spacing)), 0, f.resolutionZ - 1);
    return surface[size_t(iz) * size_t(f.resolutionX) + size_t(ix)];
}

OffroadTerrain OffroadTerrain::Build(const LevelData::Map& map) {
    OffroadTerrain t;
    const float half = kExtent * 0.5f;
    t.field = HeightField::Flat({-half, -half}, kSpacing, kSamples, kSamples);
    HeightField dry = t.field; // without the river, for the bridge's approaches
    std::vector<float> cut(t.field.heights.size());
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            Vector3 p = t.field.Point(x, z);
            float h = Natural(p.x, p.z);
            dry.At(x, z) = h;
            cut[size_t(z) * kSamples + size_t(x)] = RiverCut(p.x, p.z);
            t.field.At(x, z) = h - cut[size_t(z) * kSamples + size_t(x)];
        }
    t.surface.assign(t.field.heights.size(), Surface::Grass);

    // Tracks: smoothed lines and their beds.
    for (const auto& road : map.roads) {
        OffroadTrack track{road.id, SurfaceOfId(road.id), road.width, SmoothLine(road.points)};
        Profile(track.line, t.field, dry);
        t.tracks.push_back(std::move(track));
    }
    JoinAtJunctions(t.tracks);
    // Level each bed: the nearest track's height across its width, blended
    // into the land over the shoulder. The river keeps its channel under the
    // bridge.
    std::vector<float> weight(t.field.heights.size(), 0.f), target(t.field.heights.size(), 0.f);
    for (const auto& track : t.tracks) {
        float flat = track.width * 0.5f + 1.5f, reach = flat + kShoulder;
        for (size_t i = 0; i + 1 < track.line.size(); ++i) {
            Vector3 a = track.line[i], b = track.line[i + 1];
            int x0 = std::max(0, int((std::min(a.x, b.x) - reach - t.field.origin.x) / kSpacing));
            int x1 = std::min(kSamples - 1,
                              int((std::max(a.x, b.x) + reach - t.field.origin.x) / kSpacing) + 1);
            int z0 = std::max(0, int((std::min(a.z, b.z) - reach - t.field.origin.y) / kSpacing));
            int z1 = std::min(kSamples - 1,
                              int((std::max(a.z, b.z) + reach - t.field.origin.y) / kSpacing) + 1);
            Vector2 ab(b.x - a.x, b.z - a.z);
            // The floor keeps two coinciding line samples from dividing by zero.
            float len2 = std::max(glm::dot(ab, ab), 1e-6f);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    Vector3 p = t.field.Point(x, z);
                    float u = Mathf::Clamp01(glm::dot(Vector2(p.x - a.x, p.z - a.z), ab) / len2);
                    Vector2 q = Vector2(a.x, a.z) + ab * u;
                    float d = glm::length(Vector2(p.x, p.z) - q);
                    if (d > reach) continue;
                    size_t k = size_t(z) * kSamples + size_t(x);
                    // Samples in the channel under the bridge are left alone, or the bed would dam
                    // the river.
                    if (cut[k] > 0.3f && NearBridge(p.x, p.z)) continue;
                    if (d <= track.width * 0.5f + 0.5f) t.surface[k] = track.surface;
                    float w = 1.f - Smooth01(flat, reach, d);
                    // Ties keep the earlier segment: on the flat part the weight is 1, so the
                    // first segment to reach a sample sets its height.
                    if (w <= weight[k]) continue;
                    weight[k] = w;
                    target[k] = Mathf::Lerp(a.y, b.y, u);
                }
        }
    }
    // Beds are not billiard tables: a few centimetres of bumps, more on dirt
    // than on gravel, so the bus rocks on its springs.
    for (size_t k = 0; k < weight.size(); ++k) {
        if (weight[k] <= 0.f) continue;
        float bump = t.surface[k] == Surface::Dirt     ? 0.12f
                     : t.surface[k] == Surface::Gravel ? 0.05f
                                                       : 0.f;
        // The bumps are hashed from the sample's index, so every build of the same map gives the
        // same ground. The low 16 bits map to -1..1, which means up to 12 cm on dirt and 5 cm on
        // gravel.
        uint32_t h = uint32_t(k) * 2654435761u;
        float r = float((h ^ (h >> 15)) & 0xffffu) / 32767.5f - 1.f;
        t.field.heights[k] = Mathf::Lerp(t.field.heights[k], target[k] + bump * r, weight[k]);
    }

    // What the rest is made of.
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) {
            size_t k = size_t(z) * kSamples + size_t(x);
            Surface& s = t.surface[k];
            if (s != Surface::Grass) continue;
            Vector3 p = t.field.Point(x, z);
            float dr = std::abs(p.x - RiverX(p.z));
            // The first match wins, from the river outwards. The cut must exceed 0.3 m for water,
            // then comes a muddy bank, then rock where the slope passes about 37 degrees or the
            // land is above 75 m.
            if (dr < kRiverWidth * 0.75f && cut[k] > 0.3f)
                s = Surface::Water;
            else if (dr < kRiverWidth * 1.4f)
                s = Surface::Mud;
            else if (glm::dot(t.field.Normal(p.x, p.z), Vec3::up) < 0.8f || p.y > 75.f)
                s = Surface::Rock;
            else
                for (const Field& f : Fields())
                    if (std::abs(p.x - f.centre.x) < f.size.x * 0.5f &&
                        std::abs(p.z - f.centre.y) < f.size.y * 0.5f)
                        s = Surface::Field;
        }
    return t;
}
