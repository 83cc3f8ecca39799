#pragma once
#include "platform/core/Component.h"
#include "platform/minimap/MinimapRoute.h"

// Points a minimap route from a start to a destination when the scene starts
// (what the gameplay controller does at level start).
class RouteSetup : public Behaviour {
    COMPONENT(RouteSetup)
public:
    Ref<MinimapRoute> route;
    Ref<Transform> start, destination;

protected:
    void Start() override {
        if (!route) return;
        route->SetStartingPoint(start);
        route->SetDestinationPoint(destination);
    }
};
