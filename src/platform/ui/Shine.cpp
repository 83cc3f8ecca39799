/*
 * Turns running time into a band position: -0.5 to 1.5 while sweeping, 2 while pausing.
 */
#include "platform/ui/Shine.h"

float Shine::BandPosition(double seconds) const {
    double cycle = std::max(0.01, double(sweepSeconds) + double(pauseSeconds));
    double t = std::fmod(seconds, cycle) / std::max(0.01, double(sweepSeconds));
    return t >= 1.0 ? 2.f : float(-0.5 + t * 2.0);
}
