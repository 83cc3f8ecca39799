// The minimap's route network of the motorway world (see FillHighwayMinimap).
#include "content/highway/HighwayWorld.h"
#include "platform/minimap/MinimapWorld.h"
#include <map>

namespace {
using Kind = HighwayLayout::Kind;

// Adds a chain of directed edges through `line`; `first` and `last` reuse
// existing nodes for its ends (-1: new nodes). Returns the node ids.
std::vector<int> Chain(RoadGraph& g, const std::vector<Vector3>& line, bool loop, int first = -1,
                       int last = -1) {
    std::vector<int> ids;
    for (size_t i = 0; i < line.size(); ++i) {
        // With both ends given, a line of 5 samples adds only 3 nodes and shares the other two,
        // which is what connects a slip road to the motorway.
        int id = i == 0 && first >= 0                ? first
                 : i + 1 == line.size() && last >= 0 ? last
                                                     : g.AddNode(line[i]);
        if (!ids.empty()) g.AddEdge(ids.back(), id, false);
        ids.push_back(id);
    }
    // A ring's line does not repeat its start, so the closing edge is added here.
    if (loop && ids.size() > 2) g.AddEdge(ids.back(), ids.front(), false);
    return ids;
}
} // namespace

void FillHighwayMinimap(const LevelData::Map& map, const HighwayLayout& layout, MinimapWorld& w) {
    w.graph = RoadGraph();
    RoadGraph& g = w.graph;
    std::map<int, std::vector<int>> outerNodes; // lane index -> its node ids
    struct Ends {
        int road, first, last;
        bool leavesStart; // the lane's first node is at its road's start junction
    };
    std::vector<Ends> ends;
    for (size_t li = 0; li < layout.lanes.size(); ++li) {
        const auto& lane = layout.lanes[li];
        const auto& road = layout.roads[size_t(lane.road)];
        if (road.kind == Kind::Motorway) {
            // Chain returns one node per sample, so a Join's sample index is also the index into
            // this list.
            if (lane.index == road.lanes - 1) outerNodes[int(li)] = Chain(g, lane.line, lane.loop);
        } else if (road.kind == Kind::Street) {
            auto ids = Chain(g, lane.line, false);
            // A reverse lane runs from the road's end junction to its start, so which junction its
            // first node lies at has to be kept.
            ends.push_back({lane.road, ids.front(), ids.back(), !lane.reverse});
        }
    }
    auto joinNode = [&](const HighwayLayout::Join& j) {
        auto it = outerNodes.find(j.lane);
        return it != outerNodes.end() && j.at >= 0 ? it->second[size_t(j.at)] : -1;
    };
    // This pass has to follow the one above, since joinNode can only find nodes of outer lanes
    // already chained.
    for (size_t ri = 0; ri < layout.roads.size(); ++ri) {
        const auto& r = layout.roads[ri];
        if (!r.oneWay()) continue;
        auto ids = Chain(g, r.line, false, joinNode(r.from), joinNode(r.to));
        ends.push_back({int(ri), ids.front(), ids.back(), true});
    }
    // Across each junction: every lane arriving to every lane leaving by another road.
    for (size_t j = 0; j < layout.junctions.size(); ++j) {
        if (layout.junctions[j].halfSize <= 0.f) continue;
        for (const Ends& in : ends) {
            const auto& ri = layout.roads[size_t(in.road)];
            // An end that joined a motorway lane has junction -1 and matches none here; its shared
            // node already connects it.
            int arrivesAt = in.leavesStart ? ri.endJunction : ri.startJunction;
            if (arrivesAt != int(j)) continue;
            for (const Ends& out : ends) {
                const auto& ro = layout.roads[size_t(out.road)];
                int leavesAt = out.leavesStart ? ro.startJunction : ro.endJunction;
                // Leaving by the road of arrival is left out, so no U-turn is offered here. Three
                // two-way streets meeting give 3 x 2 = 6 edges.
                if (leavesAt == int(j) && out.road != in.road) g.AddEdge(in.last, out.first, false);
            }
        }
    }
    w.roadLines.clear();
    w.roadWidths.clear();
    for (const auto& r : layout.roads) {
        std::vector<Vector3> line = r.line;
        // roadLines carries no loop flag, so a ring has to repeat its first point to close.
        if (r.loop && !line.empty()) line.push_back(line.front());
        w.roadLines.push_back(line);
        w.roadWidths.push_back(HighwayLayout::HalfWidth(r) * 2.f);
    }
    w.areas.clear();
    for (const auto& b : map.blocks)
        w.areas.push_back({b.centre, b.size, MinimapWorld::Area::Kind::Building});
    // The map is centred on the origin: an extent of 2000 gives -1000 to 1000.
    w.mapMin = {-map.extent.x * 0.5f, 0.f, -map.extent.y * 0.5f};
    w.mapMax = {map.extent.x * 0.5f, 0.f, map.extent.y * 0.5f};
}
