// The minimap's lane graph of a city map (see FillMinimapWorld).
#include "content/city/CityRoadLayout.h"
#include "content/city/CityWorld.h"
#include "content/city/CityWorldParts.h"
#include "platform/minimap/MinimapWorld.h"

namespace {
struct LaneEnds {
    int first = -1, last = -1; // node ids
    int road = -1;
    Vector3 startDirection{0, 0, 1}, endDirection{0, 0, 1};
};

Vector3 Along(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    d.y = 0.f;
    float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec3::forward;
}

// A turn across a junction as a curve (a quadratic Bezier whose control point
// is where the two lanes' lines cross), so points inside the square lie
// nearest the straight-on lanes they belong to rather than a diagonal cut.
void AddTurn(RoadGraph& g, const LaneEnds& in, const LaneEnds& out) {
    Vector3 p0 = g.node(in.last), p2 = g.node(out.first);
    Vector3 d0 = in.endDirection, d2 = out.startDirection;
    float cross = d0.x * d2.z - d0.z * d2.x;
    if (std::abs(cross) < 0.2f) { // straight on (or nearly)
        g.AddEdge(in.last, out.first, false);
        return;
    }
    // p0 + d0 * s = p2 - d2 * u, solved for s.
    Vector3 w = p2 - p0;
    float s = (w.x * d2.z - w.z * d2.x) / cross;
    Vector3 c = p0 + d0 * s;
    constexpr int kPieces = 4;
    int prev = in.last;
    for (int i = 1; i < kPieces; ++i) {
        float t = float(i) / float(kPieces);
        Vector3 q = p0 * (1 - t) * (1 - t) + c * 2.f * t * (1 - t) + p2 * t * t;
        int n = g.AddNode(q);
        g.AddEdge(prev, n, false);
        prev = n;
    }
    g.AddEdge(prev, out.first, false);
}

// Adds the lane as a chain of directed edges.
LaneEnds AddLane(RoadGraph& g, const std::vector<Vector3>& line, int road) {
    LaneEnds e;
    e.road = road;
    int prev = -1;
    for (Vector3 p : line) {
        int n = g.AddNode(p);
        if (prev >= 0)
            g.AddEdge(prev, n, false);
        else
            e.first = n;
        prev = n;
    }
    e.last = prev;
    if (line.size() >= 2) {
        e.startDirection = Along(line[0], line[1]);
        e.endDirection = Along(line[line.size() - 2], line.back());
    }
    return e;
}
} // namespace

void FillMinimapWorld(const LevelData::Map& map, const CityRoadLayout& layout, MinimapWorld& w) {
    w.graph = RoadGraph();
    w.roadLines.clear();
    w.roadWidths.clear();
    // Per junction: lanes arriving (their last node) and leaving (their first).
    std::vector<std::vector<LaneEnds>> arriving(layout.junctions.size()),
        leaving(layout.junctions.size());
    auto attach = [&](const LaneEnds& lane, int fromJunction, int toJunction) {
        if (fromJunction >= 0) leaving[size_t(fromJunction)].push_back(lane);
        if (toJunction >= 0) arriving[size_t(toJunction)].push_back(lane);
    };
    for (size_t i = 0; i < layout.roads.size(); ++i) {
        const auto& r = layout.roads[i];
        const LevelData::Road& src = *r.source;
        if (src.oneWay) {
            attach(AddLane(w.graph, r.line, int(i)), r.startJunction, r.endJunction);
            continue;
        }
        float off = CityRoadLayout::LaneOffset(src);
        std::vector<Vector3> back(r.line.rbegin(), r.line.rend());
        LaneEnds fwd = AddLane(w.graph, CityRoadLayout::Offset(r.line, off), int(i));
        LaneEnds rev = AddLane(w.graph, CityRoadLayout::Offset(back, off), int(i));
        attach(fwd, r.startJunction, r.endJunction);
        attach(rev, r.endJunction, r.startJunction);
        // A dead end turns round onto the other lane.
        auto deadEnd = [&](int j) { return j < 0 || !layout.junctions[size_t(j)].hasSquare(); };
        if (deadEnd(r.endJunction)) w.graph.AddEdge(fwd.last, rev.first, false);
        if (deadEnd(r.startJunction)) w.graph.AddEdge(rev.last, fwd.first, false);
    }
    for (size_t j = 0; j < layout.junctions.size(); ++j) {
        if (!layout.junctions[j].hasSquare()) continue;
        for (const LaneEnds& in : arriving[j])
            for (const LaneEnds& out : leaving[j])
                if (in.road != out.road) AddTurn(w.graph, in, out);
    }
    for (const auto& r : map.roads) {
        w.roadLines.push_back(r.points);
        w.roadWidths.push_back(r.width);
    }
    w.areas.clear();
    for (const auto& b : map.blocks)
        w.areas.push_back({b.centre, b.size, MinimapWorld::Area::Kind::Building});
    for (const auto& a : map.walkable) {
        if (CityWorldParts::IsPark(map, a))
            w.areas.push_back({a.centre, a.size, MinimapWorld::Area::Kind::Park});
    }
    w.mapMin = {-map.extent.x * 0.5f, 0.f, -map.extent.y * 0.5f};
    w.mapMax = {map.extent.x * 0.5f, 0.f, map.extent.y * 0.5f};
}
