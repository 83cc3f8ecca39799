#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <vector>

// Cruise speeds the demo driver keeps on a world's roads, where they differ
// from its own (a motorway, its slip roads): each road a centre line, a half
// width and a speed. A world without one drives at the demo's cruise speed.
class DemoCruise : public Behaviour {
    COMPONENT(DemoCruise)
public:
    struct Road {
        std::vector<Vector3> line;
        float halfWidth = 5.f;
        float kmh = 0.f; // 0: the demo driver's own cruise speed
    };
    std::vector<Road> roads;

    // The speed of the nearest road within its width of `p`, or `otherwise`.
    float CruiseAt(Vector3 p, float otherwise) const;
    // The enabled one in the running scene, if any.
    static DemoCruise* Active() { return active_.get(); }

protected:
    void OnEnable() override { active_ = self<DemoCruise>(); }
    void OnDisable() override {
        if (active_.get() == this) active_ = {};
    }

private:
    static inline Ref<DemoCruise> active_;
};
