#pragma once
#include "content/level/LevelData.h"
#include <vector>

// The motorway world's roads as the builders need them, made once from the
// map. A road's kind comes from its id: "mw_" is a divided motorway (its
// points are the centre of the median, `width` one carriageway, `lanes` per
// direction; first point = last point closes a ring), "ramp_" a one-way slip
// road whose free ends join the nearest motorway lane, anything else a town
// street. Each map bus stop becomes a lay-by and each fuel station a service
// area beside the motorway carriageway its heading drives along. Centre lines
// run smoothly through the map's points, heights included (grades), sampled
// every few metres.
class HighwayLayout {
public:
    enum class Kind { Motorway, Ramp, LayBy, Service, Street };

    // Where a slip road leaves or joins a lane: the lane and its sample.
    struct Join {
        int lane = -1;
        int at = -1;
    };
    struct Road {
        std::string id;
        Kind kind = Kind::Street;
        const LevelData::Road* source = nullptr; // null for lay-bys and service roads
        std::vector<Vector3> line;               // centre line, junction squares cut off
        bool loop = false;
        float width = 10.f;
        int lanes = 1;
        int startJunction = -1, endJunction = -1;
        Join from, to; // slip roads only: the lanes they leave and join
        // Slip roads, lay-bys and service roads: one lane along the line.
        bool oneWay() const { return kind != Kind::Street && kind != Kind::Motorway; }
    };
    // One driving lane: its line runs the way traffic drives.
    struct Lane {
        int road = -1;
        int index = 0; // 0 = nearest the median (motorway), or the lane of a street direction
        bool reverse = false;
        std::vector<Vector3> line;
        bool loop = false;
    };
    struct Approach {
        int road = -1;
        bool atRoadEnd = true;
        Vector3 direction{0, 0, 1}; // the way traffic drives into the junction
        Vector3 entry{0, 0, 0};     // centre line at the square's edge
    };
    struct Junction {
        const LevelData::Junction* source = nullptr;
        Vector3 position{0, 0, 0};
        float halfSize = 0.f;
        std::vector<Approach> approaches;
        bool signalled() const { return source && !source->phases.empty(); }
    };

    std::vector<Road> roads;
    std::vector<Lane> lanes;
    std::vector<Junction> junctions;

    // Cross-section of a motorway, metres from the centre of the median.
    static constexpr float kMedianHalf = 2.f;
    static constexpr float kLaneWidth = 3.6f;
    static constexpr float kLaneInset = 0.6f; // median edge to the first lane
    static constexpr float kStep = 8.f;       // sampling of every centre line
    static constexpr float kLayByOffset = 5.6f;

    static HighwayLayout Make(const LevelData::Map& map);

    // Distance from a motorway's centre line to lane `index`'s centre.
    static float LaneOffset(int index);
    // Half the full width of a road's surface (both carriageways and the median).
    static float HalfWidth(const Road& r);
    // The lowest road surface under a ground point (y ignored), or `fallback`.
    float SurfaceHeight(Vector3 p, float fallback = 0.f) const;
    // The outer lane of the carriageway that drives along `heading` nearest to p.
    int OuterLaneNear(Vector3 p, float heading) const;

    static Vector3 RightOf(Vector3 direction);
    static Vector3 Direction(Vector3 from, Vector3 to);
    // The line sideways by `offset` metres to its right (heights kept).
    static std::vector<Vector3> Offset(const std::vector<Vector3>& line, float offset,
                                       bool loop = false);
    // A smooth curve through the points, sampled at most `step` apart.
    static std::vector<Vector3> Smooth(const std::vector<Vector3>& points, float step, bool loop);
    static float Length(const std::vector<Vector3>& line);
};
