/*
 * Derives the crossings afresh on each call; every result points into the layout's approaches, so
 * the layout must outlive it with its junctions unchanged.
 */
#include "content/city/CityCrossings.h"

std::vector<CityCrossings::Crossing> CityCrossings::All(const CityRoadLayout& layout) {
    std::vector<Crossing> out;
    for (const auto& j : layout.junctions) {
        if (!j.signalled() || !j.hasSquare()) continue;
        for (const auto& a : j.approaches) {
            Crossing c;
            c.approach = &a;
            c.direction = a.direction;
            // The middle lies 2.75 m back from the entry, against the driving direction.
            c.centre = a.entry - a.direction * ((kZebraNear + kZebraFar) * 0.5f);
            c.centre.y = 0.f;
            c.halfAcross = layout.roads[size_t(a.road)].width * 0.5f;
            c.halfAlong = (kZebraFar - kZebraNear) * 0.5f;
            out.push_back(c);
        }
    }
    return out;
}
