/*
 * Turns a level map into roads, driving lanes and junction squares, with Make doing the whole job
 * in a fixed order. The motorway comes first, as road 0, because ramps look for a sample on its
 * lanes. The other roads are then smoothed, junction squares sized from the roads that meet there,
 * and lines cut back to those squares. Street lanes, side roads, one-way lanes and junction
 * approaches read the results of those steps, so they follow. Roads, lanes and junctions refer to
 * one another by index, while the source pointers lead into the map, which must outlive the
 * layout.
 */
#include "content/highway/HighwayLayout.h"
#include "content/city/CityRoadLayout.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kMeetDistance = 1.f; // a road end this close to a junction meets it

// Distance in plan: height is dropped, so a grade does not lengthen a road and a point above or
// below another counts as close.
float Ground(Vector3 a, Vector3 b) {
    return glm::length(Vector2(b.x - a.x, b.z - a.z));
}

// Tests for a prefix, as rfind from position 0 can match only there. LayBy and Service do not come
// from an id; Make hands them to SideRoad.
HighwayLayout::Kind KindOf(const std::string& id) {
    if (id.rfind(LevelData::kMotorwayPrefix, 0) == 0) return HighwayLayout::Kind::Motorway;
    if (id.rfind(LevelData::kSlipRoadPrefix, 0) == 0) return HighwayLayout::Kind::Ramp;
    return HighwayLayout::Kind::Street;
}

// The line with its ends cut back; the line as it is when nothing would be left.
std::vector<Vector3> Trim(const std::vector<Vector3>& line, float fromStart, float fromEnd) {
    std::vector<Vector3> out = CityRoadLayout::Trim(line, fromStart, fromEnd);
    // Make later reads the second and the next-to-last point of a trimmed line, so a short road
    // keeps its full length rather than shrinking to fewer than two points.
    return out.size() >= 2 ? out : line;
}

// Gives the first junction in map order within reach, not the nearest one, and -1 when there is
// none.
int JunctionAt(const std::vector<HighwayLayout::Junction>& js, Vector3 p) {
    for (size_t i = 0; i < js.size(); ++i)
        if (Ground(js[i].position, p) <= kMeetDistance) return int(i);
    return -1;
}

// A side road that leaves a lane at sample `at`, runs `offset` metres beside
// it for `flat` metres and rejoins it: tapers of `taper` metres each end.
HighwayLayout::Road SideRoad(const HighwayLayout::Lane& lane, int laneIndex, int at, float offset,
                             float taper, float flat, HighwayLayout::Kind kind, float width) {
    HighwayLayout::Road r;
    r.kind = kind;
    r.width = width;
    const int n = int(lane.line.size());
    const float step = HighwayLayout::kStep;
    // Samples on either side of the middle, rounded up so that the tapers fit. A lay-by with taper
    // 40 and flat 56 gives 68 / 8 = 8.5, so 9 a side and 19 in all; the middle is then at index
    // size / 2, which other code uses to find it.
    const int before = int(std::ceil((taper + flat * 0.5f) / step));
    const int after = before;
    // On a ring of 100 samples, -3 becomes 97. An open lane clamps instead, so a side road close
    // to its end repeats the end sample.
    auto wrap = [&](int i) { return lane.loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };
    for (int k = -before; k <= after; ++k) {
        int i = wrap(at + k);
        Vector3 dir = HighwayLayout::Direction(lane.line[size_t(wrap(i - 1))],
                                               lane.line[size_t(wrap(i + 1))]);
        float s = std::abs(float(k)) * step; // metres from the middle
        // For the lay-by above, the last argument is 1.7 in the middle, 1 at 28 m, 0.5 at 48 m and
        // 0 at 68 m, so the line leaves the lane, runs beside it and comes back. Distance is
        // counted in whole steps of kStep, not measured along the lane.
        float o = offset * Mathf::SmoothStep(0.f, 1.f, (flat * 0.5f + taper - s) / taper);
        r.line.push_back(lane.line[size_t(i)] + HighwayLayout::RightOf(dir) * o);
    }
    // The ends are lane samples, so traffic can change line there. On a ring, from.at can be
    // greater than to.at when the side road spans the lane's first sample.
    r.from = {laneIndex, wrap(at - before)};
    r.to = {laneIndex, wrap(at + after)};
    return r;
}
} // namespace

// Lane 0 lies at 2 + 0.6 + 1.8 = 4.4 m and lane 1 at 8.0 m.
float HighwayLayout::LaneOffset(int index) {
    return kMedianHalf + kLaneInset + kLaneWidth * (float(index) + 0.5f);
}

float HighwayLayout::HalfWidth(const Road& r) {
    // A motorway's width covers one carriageway measured from the median's edge, so it is not
    // halved; for the other kinds it is the full width.
    return r.kind == Kind::Motorway ? kMedianHalf + r.width : r.width * 0.5f;
}

Vector3 HighwayLayout::RightOf(Vector3 d) {
    // Up cross +Z gives +X. Height is dropped first, so the result is level on a slope, and a zero
    // or vertical direction gives Vec3::right instead of a division by zero.
    Vector3 r = glm::cross(Vec3::up, Vector3(d.x, 0.f, d.z));
    float len = glm::length(r);
    return len > 1e-6f ? r / len : Vec3::right;
}

Vector3 HighwayLayout::Direction(Vector3 from, Vector3 to) {
    Vector3 d(to.x - from.x, 0.f, to.z - from.z);
    float len = glm::length(d);
    // Two points at the same place in plan give forward, so callers get a unit vector even for
    // repeated samples.
    return len > 1e-6f ? d / len : Vec3::forward;
}

float HighwayLayout::Length(const std::vector<Vector3>& line) {
    float total = 0.f;
    for (size_t i = 1; i < line.size(); ++i) total += Ground(line[i - 1], line[i]);
    return total;
}

std::vector<Vector3> HighwayLayout::Offset(const std::vector<Vector3>& line, float offset,
                                           bool loop) {
    std::vector<Vector3> out;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        // The sideways direction comes from both neighbours, which keeps the offset line smooth
        // through a bend. A ring takes them across its seam; an open end uses itself and its one
        // neighbour. The output has one point per input point, so sample indices match.
        Vector3 prev = line[i == 0 ? (loop ? n - 1 : 0) : i - 1];
        Vector3 next = line[i + 1 == n ? (loop ? 0 : n - 1) : i + 1];
        out.push_back(line[i] + RightOf(next - prev) * offset);
    }
    return out;
}

std::vector<Vector3> HighwayLayout::Smooth(const std::vector<Vector3>& p, float step, bool loop) {
    const int n = int(p.size());
    if (n < 2) return p;
    // An open line repeats its end points as the missing outer control points; a ring wraps round.
    auto at = [&](int i) {
        if (loop) return p[size_t(((i % n) + n) % n)];
        return p[size_t(std::clamp(i, 0, n - 1))];
    };
    std::vector<Vector3> out;
    const int segments = loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Points 20 m apart give ceil(2.5) = 3 pieces, at t = 0, 1/3 and 2/3; the next point is
        // the start of the following segment. The minimum of 1 keeps a point that coincides with
        // its successor.
        int pieces = std::max(1, int(std::ceil(Ground(p1, p2) / step)));
        for (int k = 0; k < pieces; ++k) {
            float t = float(k) / float(pieces), t2 = t * t, t3 = t2 * t;
            // Catmull-Rom: passes through every map point.
            out.push_back(0.5f * ((2.f * p1) + (-p0 + p2) * t +
                                  (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                                  (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3));
        }
    }
    // The segments leave out their own end, so an open line still lacks its last point. A ring
    // needs none, as its first sample closes it.
    if (!loop) out.push_back(p.back());
    return out;
}

float HighwayLayout::SurfaceHeight(Vector3 p, float fallback) const {
    // Starts above any real height; whatever stays near this value at the end means nothing was
    // hit. Taking the minimum means that under a bridge the lower road wins.
    float best = 1e30f;
    for (const Road& r : roads) {
        const float half = HalfWidth(r);
        for (size_t i = 1; i < r.line.size(); ++i) {
            Vector3 a = r.line[i - 1], b = r.line[i];
            float len = Ground(a, b);
            // A segment of almost no length would make the division by len below blow up.
            if (len < 1e-4f) continue;
            Vector3 d = Direction(a, b);
            float along = glm::dot(Vector3(p.x - a.x, 0, p.z - a.z), d);
            // Half a metre of slack past both ends covers the wedge between two segments on the
            // outside of a bend.
            if (along < -0.5f || along > len + 0.5f) continue;
            float t = Mathf::Clamp01(along / len);
            Vector3 q = a + (b - a) * t;
            if (Ground(p, q) <= half + 0.5f) best = std::min(best, q.y);
        }
    }
    // Streets are cut back at junction squares, so the square itself must be tested apart from the
    // road lines; it is level at the junction's height.
    for (const Junction& j : junctions)
        if (j.halfSize > 0.f && std::abs(p.x - j.position.x) <= j.halfSize &&
            std::abs(p.z - j.position.z) <= j.halfSize)
            best = std::min(best, j.position.y);
    return best < 1e29f ? best : fallback;
}

int HighwayLayout::OuterLaneNear(Vector3 p, float heading) const {
    // Heading is in degrees, with 0 along +Z and 90 along +X.
    const Vector3 want(std::sin(heading * Mathf::Deg2Rad), 0.f, std::cos(heading * Mathf::Deg2Rad));
    int best = -1;
    float bestDistance = 1e30f;
    for (size_t li = 0; li < lanes.size(); ++li) {
        const Lane& l = lanes[li];
        const Road& r = roads[size_t(l.road)];
        if (r.kind != Kind::Motorway || l.index != r.lanes - 1) continue;
        for (size_t i = 1; i < l.line.size(); ++i) {
            // A dot below 0.5 is more than 60 degrees off, which rules out the opposite
            // carriageway even when it is closer.
            if (glm::dot(Direction(l.line[i - 1], l.line[i]), want) < 0.5f) continue;
            float d = Ground(p, l.line[i]);
            if (d < bestDistance) bestDistance = d, best = int(li);
        }
    }
    return best;
}

// The motorway's pieces joined end to end into one centre line: they meet
// at join junctions, and a line that comes back to its start is a ring.
std::vector<Vector3> ChainMotorway(std::vector<const LevelData::Road*> pieces, bool* loop) {
    // Starts from the first piece in the list and grows at the tail alone, so pieces must run the
    // same way, and on an open motorway the first one listed must be its beginning.
    std::vector<Vector3> line = pieces.front()->points;
    pieces.erase(pieces.begin());
    for (bool grew = true; grew && !pieces.empty();) {
        grew = false;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (Ground(pieces[i]->points.front(), line.back()) < kMeetDistance) {
                // Skips the piece's first point, which the chain already holds as its last; a
                // repeat would upset the curve.
                line.insert(line.end(), pieces[i]->points.begin() + 1, pieces[i]->points.end());
                pieces.erase(pieces.begin() + long(i));
                grew = true;
                break;
            }
    }
    *loop = line.size() >= 4 && Ground(line.front(), line.back()) < kMeetDistance;
    // The closing point repeats the first, and Smooth and Offset wrap round by themselves when
    // told the line is a ring.
    if (*loop) line.pop_back();
    return line;
}

HighwayLayout HighwayLayout::Make(const LevelData::Map& map) {
    HighwayLayout L;
    for (const auto& j : map.junctions) {
        Junction lj;
        lj.source = &j;
        lj.position = j.position;
        L.junctions.push_back(lj);
    }
    // Junctions where the motorway's pieces meet are joins, not squares.
    std::vector<bool> join(L.junctions.size(), false);
    std::vector<const LevelData::Road*> motorway;
    for (const auto& src : map.roads) {
        if (KindOf(src.id) != Kind::Motorway) continue;
        motorway.push_back(&src);
        for (Vector3 end : {src.points.front(), src.points.back()})
            if (int j = JunctionAt(L.junctions, end); j >= 0) join[size_t(j)] = true;
    }
    if (!motorway.empty()) {
        Road r;
        r.id = motorway.front()->id;
        r.kind = Kind::Motorway;
        r.source = motorway.front();
        // Width and lane count of the whole motorway come from its first piece.
        r.width = r.source->width;
        r.lanes = r.source->lanesPerDirection;
        r.line = Smooth(ChainMotorway(motorway, &r.loop), kStep, r.loop);
        L.roads.push_back(std::move(r));
        const Road& m = L.roads.back();
        // The other carriageway drives the reversed line, so the same offset to the right lands on
        // the far side of the median.
        std::vector<Vector3> back(m.line.rbegin(), m.line.rend());
        for (int reverse = 0; reverse < 2; ++reverse)
            for (int i = 0; i < m.lanes; ++i)
                L.lanes.push_back({0, i, reverse == 1,
                                   Offset(reverse ? back : m.line, LaneOffset(i), m.loop), m.loop});
    }
    const size_t motorwayLanes = L.lanes.size();
    // The nearest motorway lane sample whose lane runs along `dir`.
    auto nearestLane = [&](Vector3 p, Vector3 dir) {
        Join best;
        float bestDistance = 1e30f;
        for (size_t li = 0; li < motorwayLanes; ++li) {
            const Lane& l = L.lanes[li];
            if (l.index != L.roads[size_t(l.road)].lanes - 1)
                continue; // slip roads meet the outer lanes
            // Stops one short of the end, because a sample needs a successor to tell which way the
            // lane runs.
            for (size_t i = 0; i + 1 < l.line.size(); ++i) {
                float d = Ground(p, l.line[i]);
                if (d < bestDistance && glm::dot(Direction(l.line[i], l.line[i + 1]), dir) > 0.7f)
                    bestDistance = d, best = {int(li), int(i)};
            }
        }
        return best;
    };
    std::vector<int> meets(L.junctions.size(), 0);
    for (const auto& src : map.roads) {
        if (KindOf(src.id) == Kind::Motorway) continue;
        Road r;
        r.id = src.id;
        r.kind = KindOf(src.id);
        r.source = &src;
        r.width = src.width;
        r.lanes = src.lanesPerDirection;
        std::vector<Vector3> pts = src.points;
        // Looked up before the ends are moved onto a lane, since the map's own points are what lie
        // at the junctions.
        int sj = JunctionAt(L.junctions, pts.front()), ej = JunctionAt(L.junctions, pts.back());
        // An end at a join leaves or joins the outer lane: it starts or ends on it.
        if (sj >= 0 && join[size_t(sj)]) {
            r.from = nearestLane(pts.front(), Direction(pts[0], pts[1]));
            if (r.from.lane >= 0)
                pts.front() = L.lanes[size_t(r.from.lane)].line[size_t(r.from.at)];
            // Clearing the index keeps a ramp end at a join from counting towards a junction
            // square, from being trimmed and from becoming an approach.
            sj = -1;
        }
        if (ej >= 0 && join[size_t(ej)]) {
            size_t n = pts.size();
            r.to = nearestLane(pts.back(), Direction(pts[n - 2], pts[n - 1]));
            if (r.to.lane >= 0) pts.back() = L.lanes[size_t(r.to.lane)].line[size_t(r.to.at)];
            ej = -1;
        }
        r.startJunction = sj;
        r.endJunction = ej;
        for (int j : {sj, ej})
            if (j >= 0) ++meets[size_t(j)];
        r.line = Smooth(pts, kStep, false);
        L.roads.push_back(std::move(r));
    }
    for (size_t j = 0; j < L.junctions.size(); ++j) {
        // A junction with fewer than two road ends stays without a square: halfSize remains 0, so
        // nothing is cut and no approaches are made.
        if (meets[j] < 2) continue;
        // The widest road decides: roads 7 m and 10 m wide give a half size of 5 m.
        for (const Road& r : L.roads)
            if (r.startJunction == int(j) || r.endJunction == int(j))
                L.junctions[j].halfSize = std::max(L.junctions[j].halfSize, r.width * 0.5f);
    }
    auto half = [&](int j) { return j >= 0 ? L.junctions[size_t(j)].halfSize : 0.f; };
    for (Road& r : L.roads) {
        if (r.kind == Kind::Motorway) continue;
        r.line = Trim(r.line, half(r.startJunction), half(r.endJunction));
        if (r.kind == Kind::Street) {
            // A quarter of the width is the middle of one half: 2.5 m right of centre on a 10 m
            // street.
            const float off = r.width * 0.25f;
            std::vector<Vector3> back(r.line.rbegin(), r.line.rend());
            // The index is worked out from the address, so roads must not grow inside this loop.
            int ri = int(&r - L.roads.data());
            L.lanes.push_back({ri, 0, false, Offset(r.line, off), false});
            L.lanes.push_back({ri, 0, true, Offset(back, off), false});
        }
    }
    // Lay-bys and service areas beside the outer lanes.
    auto side = [&](const LevelData::Pose& pose, Kind kind, const char* stem, size_t k) {
        int li = L.OuterLaneNear(pose.position, pose.heading);
        if (li < 0) return;
        // This reference stays valid because only roads are added below, not lanes.
        const Lane& lane = L.lanes[size_t(li)];
        int at = 0;
        float bestDistance = 1e30f;
        for (size_t i = 0; i < lane.line.size(); ++i)
            if (float d = Ground(pose.position, lane.line[i]); d < bestDistance)
                bestDistance = d, at = int(i);
        Road r = kind == Kind::LayBy ? SideRoad(lane, li, at, kLayByOffset, 40.f, 56.f, kind, 5.2f)
                                     : SideRoad(lane, li, at, 30.f, 80.f, 150.f, kind, 7.f);
        // Numbered by the map's index, so a place skipped for want of a lane leaves a gap and the
        // others keep their numbers.
        r.id = stem + std::to_string(k);
        L.roads.push_back(std::move(r));
    };
    for (size_t k = 0; k < map.busStops.size(); ++k)
        side(map.busStops[k], Kind::LayBy, "layby_", k);
    for (size_t k = 0; k < map.fuelStations.size(); ++k)
        side(map.fuelStations[k], Kind::Service, "service_", k);
    for (size_t ri = 0; ri < L.roads.size(); ++ri)
        if (L.roads[ri].oneWay()) L.lanes.push_back({int(ri), 0, false, L.roads[ri].line, false});

    for (size_t j = 0; j < L.junctions.size(); ++j) {
        Junction& lj = L.junctions[j];
        if (lj.halfSize <= 0.f) continue;
        for (size_t ri = 0; ri < L.roads.size(); ++ri) {
            const Road& r = L.roads[ri];
            for (bool atEnd : {false, true}) {
                if ((atEnd ? r.endJunction : r.startJunction) != int(j)) continue;
                Approach a;
                a.road = int(ri);
                a.atRoadEnd = atEnd;
                a.entry = atEnd ? r.line.back() : r.line.front();
                // The neighbour inside the road gives a direction into the junction at either end
                // of the line.
                Vector3 inner = atEnd ? r.line[r.line.size() - 2] : r.line[1];
                a.direction = Direction(inner, a.entry);
                lj.approaches.push_back(a);
            }
        }
    }
    return L;
}
