/*
 * Checks what no single field can show: that the roads connect, that traffic can use them, and
 * that the walkable surface stays small enough to bake. The two network checks find the junction
 * at each road end through JunctionFinder, and CheckTrafficNetwork relies on CheckRoadNetwork
 * having passed. The walkable check needs neither. All of them only read the map, and throw at the
 * first fault they come to.
 */
#include "content/level/MapNetwork.h"
#include "content/level/LevelFields.h"
#include "platform/navigation/NavMeshSource.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace LevelData {
using LevelFields::Bad;
using LevelFields::Index;

namespace {
// Junction indices sorted by x, to find the one a road end meets without
// comparing every end with every junction.
class JunctionFinder {
public:
    // Keeps a reference to the junctions, not a copy, so the list must outlive the finder and stay
    // unchanged while it is used.
    explicit JunctionFinder(const std::vector<Junction>& js) : js_(js), byX_(js.size()) {
        std::iota(byX_.begin(), byX_.end(), 0);
        std::sort(byX_.begin(), byX_.end(), [&](int a, int b) {
            return js_[size_t(a)].position.x < js_[size_t(b)].position.x;
        });
    }
    // The lowest-indexed junction within the meeting distance, or -1 (the
    // road layout picks the same one).
    int At(Vector3 p) const {
        // Jumps to the first junction no more than 1 m to the left of the point; the loop then
        // walks right and stops once it is more than 1 m past it.
        auto lo = std::lower_bound(byX_.begin(), byX_.end(), p.x - kJunctionMeetDistance,
                                   [&](int j, float x) { return js_[size_t(j)].position.x < x; });
        int best = -1;
        for (auto it = lo; it != byX_.end(); ++it) {
            const Vector3 q = js_[size_t(*it)].position;
            if (q.x > p.x + kJunctionMeetDistance) break;
            // Distance is taken on the ground plane, so height does not count. The walk goes by x
            // and not by index, so it cannot stop at the first match: a lower index may still
            // follow.
            if (std::hypot(q.x - p.x, q.z - p.z) <= kJunctionMeetDistance &&
                (best < 0 || *it < best))
                best = *it;
        }
        return best;
    }

private:
    const std::vector<Junction>& js_;
    std::vector<int> byX_;
};

// Finds the node that stands for i's group. On the way it points nodes at their grandparents,
// which keeps later searches short: with 5 under 4 and 4 under 3, a search from 5 leaves 5
// directly under 3.
int Root(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}
} // namespace

void CheckRoadNetwork(const Map& m) {
    if (m.roads.empty()) throw Bad{"roads", "needs at least one road"};
    const JunctionFinder finder(m.junctions);
    // Roads and junctions as one set of nodes: road i is i, junction j is n + j.
    const int n = int(m.roads.size());
    // Each node starts as its own group. With three roads, junction 1 is node 4.
    std::vector<int> parent(m.roads.size() + m.junctions.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<bool> met(m.junctions.size(), false);
    for (int i = 0; i < n; ++i) {
        const auto& points = m.roads[size_t(i)].points;
        for (size_t k : {size_t(0), points.size() - 1}) {
            const int j = finder.At(points[k]);
            if (j < 0)
                throw Bad{Index(Index("roads", size_t(i)) + ".points", k),
                          "meets no junction (a road's ends lie within 1 m of a junction)"};
            met[size_t(j)] = true;
            // Joins the road's group with the junction's, so two roads ending at one junction land
            // in the same group.
            parent[size_t(Root(parent, i))] = Root(parent, n + j);
        }
    }
    // After this every junction belongs to some road's group, so the loop below need only compare
    // the roads.
    for (size_t j = 0; j < m.junctions.size(); ++j)
        if (!met[j]) throw Bad{Index("junctions", j), "no road ends at it"};
    for (int i = 1; i < n; ++i)
        if (Root(parent, i) != Root(parent, 0))
            throw Bad{Index("roads", size_t(i)), "does not connect to roads[0] through junctions"};
}

void CheckTrafficNetwork(const Map& m, Traffic traffic) {
    if (traffic == Traffic::None) return;
    const JunctionFinder finder(m.junctions);
    // Searching backwards from position 0 can match only at the start of the id, which makes this
    // a prefix test.
    auto isA = [&](size_t road, std::string_view prefix) {
        return m.roads[road].id.rfind(prefix, 0) == 0;
    };
    struct End {
        size_t road, point;
    };
    // The road ends at each junction (every end meets one: CheckRoadNetwork).
    std::vector<std::vector<End>> ends(m.junctions.size());
    // A road that starts and ends at the same junction adds two entries there, and so meets the
    // two-end rule alone.
    for (size_t i = 0; i < m.roads.size(); ++i) {
        const auto& points = m.roads[i].points;
        for (size_t k : {size_t(0), points.size() - 1})
            ends[size_t(finder.At(points[k]))].push_back({i, k});
    }
    auto field = [](End e) { return Index(Index("roads", e.road) + ".points", e.point); };
    // ends[j][0] exists even when the count is too low, because CheckRoadNetwork has refused
    // junctions where no road ends.
    for (size_t j = 0; j < ends.size(); ++j)
        if (ends[j].size() < 2)
            throw Bad{Index("junctions", j), "only " + field(ends[j][0]) +
                                                 " ends here; traffic needs two road ends or "
                                                 "more at a junction"};
    if (traffic != Traffic::Motorway) return;
    bool motorway = false;
    // Each junction is walked twice: first to learn whether a motorway piece ends there, then, if
    // so, to test the other roads. Where "mw_a" ends, "ramp_1" may end too, but "high_street" is
    // refused.
    for (size_t j = 0; j < ends.size(); ++j) {
        bool join = false;
        for (End e : ends[j]) join = join || isA(e.road, kMotorwayPrefix);
        motorway = motorway || join;
        if (!join) continue;
        for (End e : ends[j])
            if (!isA(e.road, kMotorwayPrefix) && !isA(e.road, kSlipRoadPrefix))
                throw Bad{Index("roads", e.road) + ".id",
                          "'" + m.roads[e.road].id + "' ends where the motorway does (" +
                              Index("junctions", j) + ") and so must be a motorway piece ('" +
                              std::string(kMotorwayPrefix) + "...') or a slip road ('" +
                              std::string(kSlipRoadPrefix) + "...')"};
    }
    if (!motorway)
        throw Bad{"roads", "needs a motorway: roads with ids starting '" +
                               std::string(kMotorwayPrefix) + "' that end at junctions"};
}

// Tiles of the default bake, the one the game's scenes use.
constexpr NavMeshBuildSettings kBake{};
// The side of one tile in metres: cells per side times the size of a cell.
constexpr float kTile = float(kBake.tileSize) * kBake.cellSize;
// Areas inside the largest extent span few enough tiles for the bake's
// 32-bit polygon references (14 bits of tile index).
static_assert((kMaxExtent / kTile + 2) * (kMaxExtent / kTile + 2) <= float(1 << 14));

void CheckWalkableBake(const Map& m) {
    const float tile = kTile;
    // Counts the tiles a span touches, including partly covered ones. If tiles were 10 m, a span
    // from 8 to 21 would touch tiles 0, 1 and 2, giving 3.
    auto tilesAcross = [&](float lo, float hi) {
        return double(std::floor(hi / tile) - std::floor(lo / tile) + 1);
    };
    double covered = 0;
    for (size_t i = 0; i < m.walkable.size(); ++i) {
        const Area& a = m.walkable[i];
        const Vector2 c(a.centre.x, a.centre.z), h = a.size * 0.5f;
        covered += tilesAcross(c.x - h.x, c.x + h.x) * tilesAcross(c.y - h.y, c.y + h.y);
        // Tested inside the loop, so the error names the area that crossed the limit. Overlapping
        // areas each add their full count.
        if (covered > double(kMaxWalkableTiles))
            throw Bad{Index("walkable", i), "takes the walkable surface past " +
                                                std::to_string(kMaxWalkableTiles) + " tiles"};
    }
}

} // namespace LevelData
