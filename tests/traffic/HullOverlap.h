/*
 * Looks for a gap between two cars along each footprint's forward and right directions, taking
 * each footprint as centred on its car's transform position; one gap is enough to rule out an
 * overlap.
 */
#pragma once
#include "platform/physics/BoxCollider.h"
#include "traffic/AIVehicle.h"
#include <cmath>

// Whether two traffic cars' hulls overlap on the ground (separating axes of
// the two footprints, both rectangles) at about the same height.
inline bool HullsOverlap(const Ref<AIVehicle>& a, const Ref<AIVehicle>& b) {
    auto ha = a->GetComponent<BoxCollider>(), hb = b->GetComponent<BoxCollider>();
    if (!ha || !hb) return false;
    const Transform &ta = a->transform(), &tb = b->transform();
    const Vector3 d3 = tb.position() - ta.position();
    if (std::abs(d3.y) > 2.f) return false;
    auto flat = [](Vector3 v) { return glm::normalize(Vector2(v.x, v.z)); };
    const Vector2 d(d3.x, d3.z);
    const Vector2 axes[4] = {flat(ta.forward()), flat(ta.right()), flat(tb.forward()),
                             flat(tb.right())};
    // Half length comes first to match the forward, right order of axes: a hull 2 wide and 4 long
    // gives (2, 1).
    const Vector2 ea = Vector2(ha->size.z, ha->size.x) * 0.5f,
                  eb = Vector2(hb->size.z, hb->size.x) * 0.5f;
    for (const Vector2& n : axes) {
        const float ra =
            ea.x * std::abs(glm::dot(axes[0], n)) + ea.y * std::abs(glm::dot(axes[1], n));
        const float rb =
            eb.x * std::abs(glm::dot(axes[2], n)) + eb.y * std::abs(glm::dot(axes[3], n));
        // Strict, so hulls that just touch count as overlapping: two such cars in line reach 2 + 2
        // = 4, and only centres more than 4 apart are clear.
        if (std::abs(glm::dot(d, n)) > ra + rb) return false;
    }
    return true;
}
