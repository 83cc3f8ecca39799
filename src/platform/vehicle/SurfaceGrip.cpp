/*
 * Multiplies the surface and weather factors: 0.8 ground in 0.5 weather gives 0.4, and a negative
 * product becomes 0.
 */
#include "platform/vehicle/SurfaceGrip.h"

float SurfaceGrip::At(Vector3 worldPoint) {
    SurfaceGrip* g = active.get();
    if (!g) return 1.f;
    float surface = g->surfaceAt ? g->surfaceAt(worldPoint) : 1.f;
    return std::max(surface * g->weather, 0.f);
}

void SurfaceGrip::OnDisable() {
    // Only the holder clears it, so disabling an older one leaves a newer one active.
    if (active.get() == this) active = nullptr;
}
