#include "traffic/AIVehicle.h"
#include "traffic/WaysControl.h"
#include <cmath>

// The driver's indicators: which way it turns at the junction it is in.

namespace {
// Sine of the smallest turn that is indicated (about 20 degrees).
constexpr float kTurnSine = 0.34f;
} // namespace

int AIVehicle::TurnSide(Vector3 from, Vector3 junction, Vector3 exit) {
    const Vector2 in(junction.x - from.x, junction.z - from.z),
        out(exit.x - junction.x, exit.z - junction.z);
    const float lengths = glm::length(in) * glm::length(out);
    if (lengths < 1e-6f) return 0;
    // Positive when the way out lies to the right of the way in.
    const float right = (out.x * in.y - out.y * in.x) / lengths;
    if (std::fabs(right) < kTurnSine) return 0;
    return right > 0.f ? 1 : -1;
}

void AIVehicle::Indicate() {
    // In the junction, on its way to the exit: until it is out on it.
    indicating = currentJunction_ ? turningSide_ : 0;
}
