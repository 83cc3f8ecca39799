/*
 * Keeps a road route between two transforms up to date: both setters and the per-frame check end
 * in Recompute, which refills route_ in place and restarts the refresh timer.
 */
#include "platform/minimap/MinimapRoute.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapWorld.h"

void MinimapRoute::SetStartingPoint(Ref<Transform> start) {
    start_ = start;
    Recompute();
}

void MinimapRoute::SetDestinationPoint(Ref<Transform> destination) {
    destination_ = destination;
    Recompute();
}

void MinimapRoute::Recompute() {
    sinceRefresh_ = 0.f;
    if (!start_ || !destination_) {
        route_.clear();
        return;
    }
    // Drift is measured from the position last routed to, so slow movement adds up: at 0.5 m a
    // frame the fifth frame, 2.5 m away, exceeds the default 2 m.
    routedDestination_ = destination_->position();
    MinimapWorld::Get().graph.Route(start_->position(), routedDestination_, route_);
    ++recomputes_;
}

float MinimapRoute::remainingDistance() const {
    return RoadGraph::Length(route_);
}

void MinimapRoute::LateUpdate() {
    if (!start_ || !destination_) return;
    Vector3 here = start_->position();
    bool lost = route_.empty() || RoadGraph::DistanceToPolyline(here, route_) > offRouteDistance;
    bool moved = Vec3::Distance(destination_->position(), routedDestination_) > destinationMoved;
    sinceRefresh_ += Time::deltaTime;
    if (lost || moved || sinceRefresh_ >= refreshSeconds) Recompute();
}
