/*
 * Turns a map's roads and junctions into trimmed centre lines, squares and approaches. Make
 * depends on the order of its passes: road ends are matched to junctions, squares are sized from
 * the roads meeting them, lines are trimmed to the squares, and approaches are read from the
 * trimmed ends. OnDrivable then tests points against that result. Lengths and directions are
 * measured in the ground plane. The layout holds raw pointers into the map, which must outlive it.
 */
#include "content/city/CityRoadLayout.h"

namespace {
constexpr float kMeetDistance = LevelData::kJunctionMeetDistance;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.f, v.z};
}

Vector3 Direction(Vector3 from, Vector3 to) {
    Vector3 d = Flat(to - from);
    float len = glm::length(d);
    // Points that coincide, or differ only in height, have no heading; the fallback avoids
    // dividing by zero.
    return len > 1e-6f ? d / len : Vec3::forward;
}

// Returns the first junction in reach in list order, not the nearest, or -1 if there is none.
int JunctionAt(const std::vector<CityRoadLayout::Junction>& js, Vector3 p) {
    for (size_t i = 0; i < js.size(); ++i)
        if (glm::length(Flat(js[i].position - p)) <= kMeetDistance) return int(i);
    return -1;
}
} // namespace

float CityRoadLayout::LaneOffset(const LevelData::Road& r) {
    int lanes = std::max(1, r.lanesPerDirection);
    float laneWidth = r.width * 0.5f / float(lanes);
    // Half the road less half a lane: a width of 12 with 2 lanes per direction gives 3 m lanes and
    // 6 - 1.5 = 4.5.
    return r.width * 0.5f - laneWidth * 0.5f;
}

Vector3 CityRoadLayout::RightOf(Vector3 d) {
    // The order of the operands matters: up cross +Z is +X, the right-hand side; swapped, it would
    // be the left.
    Vector3 r = glm::cross(Vec3::up, Flat(d));
    float len = glm::length(r);
    return len > 1e-6f ? r / len : Vec3::right;
}

std::vector<Vector3> CityRoadLayout::Trim(const std::vector<Vector3>& line, float fromStart,
                                          float fromEnd) {
    // Drops whole segments the cut uses up, then moves the first point along the next. Points at x
    // = 0, 4, 10 with a cut of 5 lose the first segment, and the remaining 1 m puts the start at x
    // = 5. A cut as long as the line leaves a single point, which Make checks for.
    auto cutFront = [](std::vector<Vector3> l, float cut) {
        while (l.size() >= 2 && cut > 0.f) {
            float seg = glm::length(Flat(l[1] - l[0]));
            if (seg > cut) {
                l[0] += (l[1] - l[0]) * (cut / seg);
                break;
            }
            cut -= seg;
            l.erase(l.begin());
        }
        return l;
    };
    std::vector<Vector3> out = cutFront(line, fromStart);
    // Reversed, the far end can be cut by the same code; the second reverse restores the order.
    std::reverse(out.begin(), out.end());
    out = cutFront(out, fromEnd);
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Vector3> CityRoadLayout::Resample(const std::vector<Vector3>& line, float step) {
    if (line.size() < 2 || step <= 0.f) return line;
    std::vector<Vector3> out{line[0]};
    for (size_t i = 1; i < line.size(); ++i) {
        float len = glm::length(Flat(line[i] - line[i - 1]));
        // Rounding up keeps pieces within `step`: 25 m at a step of 12 becomes 3 pieces of about
        // 8.33 m. A zero-length segment still counts as one piece.
        int pieces = std::max(1, int(std::ceil(len / step)));
        for (int k = 1; k <= pieces; ++k)
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * (float(k) / float(pieces)));
    }
    return out;
}

std::vector<Vector3> CityRoadLayout::Offset(const std::vector<Vector3>& line, float offset) {
    std::vector<Vector3> out;
    size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        // An inner point moves square to the line between its neighbours, an end point square to
        // its only segment. A negative offset moves the line left.
        Vector3 prev = line[i == 0 ? 0 : i - 1], next = line[std::min(i + 1, n - 1)];
        out.push_back(line[i] + RightOf(next - prev) * offset);
    }
    return out;
}

CityRoadLayout CityRoadLayout::Make(const LevelData::Map& map) {
    CityRoadLayout L;
    for (const auto& j : map.junctions) {
        Junction lj;
        lj.source = &j;
        lj.position = Flat(j.position);
        L.junctions.push_back(lj);
    }
    // Which roads meet which junction.
    std::vector<std::vector<std::pair<int, bool>>> meets(L.junctions.size());
    for (const auto& r : map.roads) {
        Road lr;
        lr.source = &r;
        lr.width = r.width;
        // Shorter roads keep -1 at both ends, so they get no approach and the approach pass can
        // rely on two points.
        if (r.points.size() >= 2) {
            lr.startJunction = JunctionAt(L.junctions, r.points.front());
            lr.endJunction = JunctionAt(L.junctions, r.points.back());
        }
        int index = int(L.roads.size());
        if (lr.startJunction >= 0) meets[size_t(lr.startJunction)].push_back({index, false});
        if (lr.endJunction >= 0) meets[size_t(lr.endJunction)].push_back({index, true});
        L.roads.push_back(lr);
    }
    for (size_t j = 0; j < L.junctions.size(); ++j) {
        Junction& lj = L.junctions[j];
        // This counts road ends, so a road that starts and ends at the same junction counts twice.
        if (meets[j].size() < 2) continue;
        for (auto [road, atEnd] : meets[j])
            lj.halfSize = std::max(lj.halfSize, L.roads[size_t(road)].width * 0.5f);
    }
    for (size_t i = 0; i < L.roads.size(); ++i) {
        Road& lr = L.roads[i];
        std::vector<Vector3> line;
        for (Vector3 p : lr.source->points) line.push_back(Flat(p));
        auto trimAt = [&](int j) { return j >= 0 ? L.junctions[size_t(j)].halfSize : 0.f; };
        // Needs the final halfSize of both junctions, hence the separate pass after the sizing.
        lr.line = Trim(line, trimAt(lr.startJunction), trimAt(lr.endJunction));
        if (lr.line.size() < 2) lr.line = line; // a road shorter than its junctions: keep it whole
    }
    for (size_t j = 0; j < L.junctions.size(); ++j) {
        Junction& lj = L.junctions[j];
        if (!lj.hasSquare()) continue;
        for (auto [road, atEnd] : meets[j]) {
            const Road& lr = L.roads[size_t(road)];
            Approach a;
            a.road = road;
            a.atRoadEnd = atEnd;
            a.entry = atEnd ? lr.line.back() : lr.line.front();
            Vector3 inner = atEnd ? lr.line[lr.line.size() - 2] : lr.line[1];
            // Pointing from the inner neighbour to the end gives the way into the junction at
            // either end of the road.
            a.direction = Direction(inner, a.entry);
            lj.approaches.push_back(a);
        }
        // The first road met, in map order, sets how the square is turned; a square has at least
        // two approaches, so front() exists.
        lj.axis = lj.approaches.front().direction;
    }
    return L;
}

bool CityRoadLayout::OnDrivable(Vector3 p) const {
    p = Flat(p);
    for (const Road& r : roads)
        for (size_t i = 1; i < r.line.size(); ++i) {
            Vector3 a = r.line[i - 1], d = Direction(a, r.line[i]);
            float len = glm::length(Flat(r.line[i] - a));
            // Each segment is tested as a rectangle in its own frame, edges included: on a 10 m
            // road, 5 m to the side still counts.
            float along = glm::dot(p - a, d), across = glm::dot(p - a, RightOf(d));
            if (along >= 0.f && along <= len && std::abs(across) <= r.width * 0.5f) return true;
        }
    for (const Junction& j : junctions) {
        if (!j.hasSquare()) continue;
        Vector3 q = p - j.position;
        // Measuring along the axis and its right tests a turned square in its own frame.
        if (std::abs(glm::dot(q, j.axis)) <= j.halfSize &&
            std::abs(glm::dot(q, RightOf(j.axis))) <= j.halfSize)
            return true;
    }
    return false;
}
