/*
 * Reads the motorway map and its levels, builds the layout, moves the levels' places onto its
 * lanes and then makes the ground and the walkable surface. The steps depend on one another: the
 * layout needs the map, the placing needs the layout, and the land is made once everything has
 * loaded. A failure ends the work early and returns what there is, so callers check ok() before
 * using the rest.
 */
#include "content/highway/HighwayLoad.h"
#include <cmath>

namespace {
using Kind = HighwayLayout::Kind;

// Same height as the sidewalks and platforms that HighwayPlaces.cpp draws; change both together or
// people will float or sink.
constexpr float kKerb = 0.15f;

// The lines a bus drives: where the route and the stops lie.
std::vector<const std::vector<Vector3>*> DrivenLines(const HighwayLayout& L) {
    // Holds pointers into the layout's lanes, so use the list while the layout is unchanged.
    std::vector<const std::vector<Vector3>*> out;
    for (const auto& lane : L.lanes) {
        const auto& r = L.roads[size_t(lane.road)];
        if (r.kind != Kind::Motorway || lane.index == r.lanes - 1) out.push_back(&lane.line);
    }
    return out;
}

// Projects the pose onto the closest point of any driven segment within 60 degrees of its heading.
// If none qualifies, the pose comes back as it was.
LevelData::Pose Place(const LevelData::Pose& pose, const HighwayLayout& L) {
    const Vector3 want(std::sin(pose.heading * Mathf::Deg2Rad), 0.f,
                       std::cos(pose.heading * Mathf::Deg2Rad));
    LevelData::Pose best = pose;
    float bestDistance = 1e30f;
    for (const auto* line : DrivenLines(L))
        for (size_t i = 1; i < line->size(); ++i) {
            Vector3 a = (*line)[i - 1], b = (*line)[i];
            Vector3 d = HighwayLayout::Direction(a, b);
            if (glm::dot(d, want) < 0.5f) continue;
            Vector2 ab(b.x - a.x, b.z - a.z), ap(pose.position.x - a.x, pose.position.z - a.z);
            float len2 = glm::dot(ab, ab);
            // With a at (0, 0), b at (0, 8) and the pose at (3, 6), t is 48 / 64 = 0.75, so the
            // pose moves 3 m to (0, 6). A segment of zero length uses its start.
            float t = len2 > 0.f ? Mathf::Clamp01(glm::dot(ap, ab) / len2) : 0.f;
            // Interpolates y as well, so the place takes the road's height on a grade.
            Vector3 q = a + (b - a) * t;
            float dist = glm::length(Vector2(q.x - pose.position.x, q.z - pose.position.z));
            if (dist < bestDistance) {
                bestDistance = dist;
                best.position = q;
                best.heading = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
            }
        }
    return best;
}

void AddOriented(NavMeshSource& src, Vector3 at, Vector3 dir, float along0, float along1,
                 float across0, float across1, float y) {
    Vector3 right = HighwayLayout::RightOf(dir);
    auto p = [&](float a, float c) {
        Vector3 q = at + dir * a + right * c;
        return Vector3(q.x, y, q.z);
    };
    // Indices start after the vertices already there, so several rectangles can share one source.
    const int base = int(src.vertices.size());
    // Start-left, end-left, end-right, start-right: the winding AddQuad uses.
    src.vertices.insert(src.vertices.end(), {p(along0, across0), p(along1, across0),
                                             p(along1, across1), p(along0, across1)});
    src.triangles.insert(src.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
} // namespace

LevelData::Level PlaceOnLanes(const LevelData::Level& level, const HighwayLayout& layout) {
    // Works on a copy. Optional places stay empty when the level has none, and checkpoints keep
    // their order.
    LevelData::Level l = level;
    l.start = Place(l.start, layout);
    l.pickup.pose = Place(l.pickup.pose, layout);
    if (l.fuel) l.fuel->pose = Place(l.fuel->pose, layout);
    for (auto& c : l.checkpoints) c = Place(c, layout);
    if (l.adPoint) l.adPoint = Place(*l.adPoint, layout);
    l.finish.pose = Place(l.finish.pose, layout);
    return l;
}

NavMeshSource HighwayWalkableSource(const LevelData::Map& map, const HighwayLayout& layout) {
    NavMeshSource src;
    for (const auto& a : map.walkable) {
        const Vector2 h = a.size * 0.5f;
        src.AddQuad(a.centre.x - h.x, a.centre.z - h.y, a.centre.x + h.x, a.centre.z + h.y,
                    a.centre.y + kKerb);
    }
    for (const auto& r : layout.roads) {
        if (r.kind != Kind::LayBy && r.kind != Kind::Service) continue;
        size_t m = r.line.size() / 2;
        Vector3 at = r.line[m], dir = HighwayLayout::Direction(r.line[m - 1], r.line[m + 1]);
        // A lay-by 5.2 m wide has w = 2.6, so people walk from 2.9 to 5.9 m right of its centre
        // line, inside the platform drawn from 2.6 to 6.1 m. The forecourt strip ends at w + 26, a
        // metre before the shop wall at w + 27.
        const float w = r.width * 0.5f;
        if (r.kind == Kind::LayBy)
            AddOriented(src, at, dir, -22.f, 22.f, w + 0.3f, w + 3.3f, at.y + kKerb);
        else // the forecourt in front of the shop
            AddOriented(src, at, dir, 8.f, 40.f, w + 14.f, w + 26.f, at.y);
    }
    for (const auto& b : map.blocks) {
        const Vector2 h = b.size * 0.5f;
        // Starts below zero height so that the box reaches through the ground under the building.
        src.excluded.push_back({{b.centre.x - h.x, -1.f, b.centre.z - h.y},
                                {b.centre.x + h.x, b.height, b.centre.z + h.y}});
    }
    return src;
}

std::shared_ptr<HighwayLoad> PrepareHighwayLoad() {
    auto load = std::make_shared<HighwayLoad>();
    const std::string dir = LevelData::AssetDir() + "/levels/highway/";
    load->map = LevelData::LoadMap(dir + "map.json", &load->error, LevelData::Traffic::Motorway);
    if (!load->map) return load;
    // Built from the map in its final place inside the load, because the layout keeps pointers
    // into it; do not replace the map afterwards.
    load->layout = std::make_unique<HighwayLayout>(HighwayLayout::Make(*load->map));
    for (int n = 1; n <= 5; ++n) {
        auto level =
            LevelData::LoadLevel(dir + "level" + std::to_string(n) + ".json", &load->error);
        // Stops at the first failure, so the levels held are consecutive from level 1 and the
        // error stays that of the failed file.
        if (!level) break;
        load->levels.push_back(PlaceOnLanes(*level, *load->layout));
    }
    if (load->ok()) MakeHighwayLand(*load);
    return load;
}

// Needs both map and layout to be set, as it dereferences them unchecked.
void MakeHighwayLand(HighwayLoad& load) {
    load.terrain =
        std::make_unique<HighwayTerrain>(HighwayTerrain::Make(*load.layout, load.map->extent));
    load.walkable = NavMeshBake::Bake(HighwayWalkableSource(*load.map, *load.layout));
}
