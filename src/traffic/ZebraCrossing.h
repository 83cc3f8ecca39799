#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <cstdint>
#include <vector>

class Node;

// A zebra crossing over the road at a signalled junction's approach: a box
// around its object (x across the road, z along it). People step onto it
// only while it shows walk, which is while the cars of its road are held
// (its waypoint on Stop); cars give way to anyone on it.
class ZebraCrossing : public Behaviour {
    COMPONENT(ZebraCrossing)
public:
    Ref<Node> signal; // the waypoint where the road's cars wait; none: always walk
    Vector3 halfSize{5.f, 1.f, 1.75f};

    bool ShowsWalk() const;
    // Whether the ground point lies on the crossing, `margin` metres round it included.
    bool Contains(Vector3 p, float margin = 0.f) const;
    // Someone was on it in this frame or the last.
    bool Occupied() const;
    // Someone was on any crossing in this frame or the last.
    static bool AnyOccupied();
    void MarkOccupied();

    // The enabled crossings of the running scene.
    static const std::vector<ZebraCrossing*>& All();
    // The crossing under a ground point, or null.
    static ZebraCrossing* At(Vector3 p, float margin = 0.f);
    // The crossing At finds under the point when someone is on it, else null:
    // cheap where no occupied crossing lies under the point.
    static ZebraCrossing* OccupiedAt(Vector3 p, float margin = 0.f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int64_t occupiedFrame_ = -2;
    // Where it lies, taken when enabled (crossings stay put): a quick test
    // before the exact one.
    Vector3 centre_{0, 0, 0};
    float reach_ = 0.f;
};
