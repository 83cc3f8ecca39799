#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include <vector>

// The route display of the minimap: the shortest way along the roads from its
// starting point (usually the bus's minimap marker) to its destination point.
// It follows both points by itself and finds a new way when the start leaves
// the route or the destination moves.
class MinimapRoute : public Behaviour {
    COMPONENT(MinimapRoute)
public:
    float offRouteDistance = 18.f; // metres from the route before a new one is found
    float destinationMoved = 2.f;  // metres the destination may move before a new route
    float refreshSeconds = 0.5f;   // the head of the line follows the start this often

    void SetStartingPoint(Ref<Transform> start);
    void SetDestinationPoint(Ref<Transform> destination);
    Ref<Transform> startingPoint() const { return start_; }
    Ref<Transform> destinationPoint() const { return destination_; }

    // The line drawn on the map, from the start to the destination.
    const std::vector<Vector3>& route() const { return route_; }
    float remainingDistance() const;
    int recomputeCount() const { return recomputes_; }
    // Finds the way again now.
    void Recompute();

protected:
    void LateUpdate() override;

private:
    Ref<Transform> start_, destination_;
    std::vector<Vector3> route_;
    Vector3 routedDestination_{0, 0, 0};
    float sinceRefresh_ = 0.f;
    int recomputes_ = 0;
};
