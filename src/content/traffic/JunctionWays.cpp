/*
 * Copies at most four exits into the fixed way slots of a WaysControl and turns the signal phases,
 * given as lists of road ids, into bit masks in which bit k stands for exit k.
 */
#include "content/traffic/JunctionWays.h"
#include "platform/core/Transform.h"
#include "traffic/WaysControl.h"
#include <algorithm>

void SetJunctionWays(WaysControl& w, const std::vector<JunctionExit>& exits, int ways,
                     const std::vector<std::vector<std::string>>* phases, float phaseSeconds) {
    const size_t kept = std::min<size_t>(exits.size(), 4);
    w.ways = std::min(ways, int(kept));
    Ref<Transform>* slots[4] = {&w.way1, &w.way2, &w.way3, &w.way4};
    int* modes[4] = {&w.way1Mode, &w.way2Mode, &w.way3Mode, &w.way4Mode};
    for (size_t k = 0; k < kept; ++k) {
        *slots[k] = Ref<Transform>(exits[k].node);
        *modes[k] = exits[k].mode;
    }
    // Without phases the signal fields keep the values they had.
    if (!phases) return;
    w.TCActive = true;
    w.TrafficTime = phaseSeconds;
    w.TrafficWays = int(phases->size());
    w.trafficNumbers.assign(std::max<size_t>(3, phases->size()), 0);
    for (size_t i = 0; i < phases->size(); ++i)
        for (size_t k = 0; k < kept; ++k) {
            const auto& phase = (*phases)[i];
            // If exits 0 and 2 are on roads named by phase i, its mask becomes 1 | 4 = 5.
            if (std::find(phase.begin(), phase.end(), *exits[k].roadId) != phase.end())
                w.trafficNumbers[i] |= 1 << k;
        }
}
