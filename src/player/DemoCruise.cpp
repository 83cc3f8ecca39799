/*
 * Picks the nearest road whose half width covers the point; if its speed is 0, the caller's
 * applies.
 */
#include "player/DemoCruise.h"
#include "platform/minimap/RoadGraph.h"

float DemoCruise::CruiseAt(Vector3 p, float otherwise) const {
    float best = 1e30f, kmh = 0.f;
    for (const Road& r : roads) {
        const float d = RoadGraph::DistanceToPolyline(p, r.line);
        if (d < r.halfWidth && d < best) best = d, kmh = r.kmh;
    }
    return kmh > 0.f ? kmh : otherwise;
}
