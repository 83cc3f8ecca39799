#pragma once
#include "content/level/LevelData.h"
#include <vector>

// The road network of a map as the builders need it: each road's centre line
// trimmed back to the edge of the junction squares at its ends, and each
// junction's square and approaches. Roads meet a junction when an end lies
// within a metre of it; a junction with fewer than two roads is a dead end
// and has no square.
class CityRoadLayout {
public:
    struct Road {
        const LevelData::Road* source = nullptr;
        std::vector<Vector3> line; // trimmed centre line on the ground (y = 0)
        int startJunction = -1, endJunction = -1;
        float width = 10.f;
    };
    // A road arriving at a junction: `direction` is the way traffic drives
    // into it, `entry` the centre line point at the square's edge.
    struct Approach {
        int road = -1;
        bool atRoadEnd = true; // the road's last point meets the junction
        Vector3 direction{0, 0, 1};
        Vector3 entry{0, 0, 0};
    };
    struct Junction {
        const LevelData::Junction* source = nullptr;
        Vector3 position{0, 0, 0};
        float halfSize = 0.f;  // half the side of its square; 0 without one
        Vector3 axis{0, 0, 1}; // the square's forward edge direction
        std::vector<Approach> approaches;
        bool signalled() const { return source && !source->phases.empty(); }
        bool hasSquare() const { return halfSize > 0.f; }
    };

    std::vector<Road> roads;
    std::vector<Junction> junctions;

    static CityRoadLayout Make(const LevelData::Map& map);

    // Whether a ground point lies on a road strip or a junction square.
    bool OnDrivable(Vector3 p) const;
    // Distance from a road's centre line to the middle of its kerb-side lane.
    static float LaneOffset(const LevelData::Road& r);
    // The right-hand side of driving along `direction` (y ignored).
    static Vector3 RightOf(Vector3 direction);
    // The polyline cut back by the given lengths at its two ends.
    static std::vector<Vector3> Trim(const std::vector<Vector3>& line, float fromStart,
                                     float fromEnd);
    // Points at most `step` apart along the polyline, corners kept.
    static std::vector<Vector3> Resample(const std::vector<Vector3>& line, float step);
    // The polyline moved sideways by `offset` metres to its right.
    static std::vector<Vector3> Offset(const std::vector<Vector3>& line, float offset);
};
