#pragma once
#include <string>
#include <vector>

class Transform;
class WaysControl;

// One way out of a junction as its WaysControl takes it: the way's first
// node, its mode (0 one way, 1 both ways) and the id of its road, which the
// signal phases name.
struct JunctionExit {
    Transform* node;
    int mode;
    const std::string* roadId;
};

// Fills a junction's WaysControl from its exits (at most four are kept;
// `ways` of them are the ones a car may choose) and, when the junction has
// signal phases, the phase time and which exits each phase lets go.
void SetJunctionWays(WaysControl& w, const std::vector<JunctionExit>& exits, int ways,
                     const std::vector<std::vector<std::string>>* phases, float phaseSeconds);
