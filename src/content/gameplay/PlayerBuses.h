#pragma once
#include "platform/core/GameObject.h"
#include <vector>

// The seven buses of the garage as player vehicles, all inactive until the
// gameplay controller picks one. Each has, in order: child 0 "FinishView"
// (the view shown at the final stop), "Body", "Goods" (five loads, one per
// level), "StopCameras" (pick-up, refuel and drop cameras), "Cabin" (interior
// camera and driver models), "MinimapMarker" (tagged "PlayerMinimap"),
// "EngineSound", "Voice", then the drivetrain's "Wheels". Their numbers come
// from the bus catalogue (app/BusCatalogue.h).

std::vector<Ref<GameObject>> BuildPlayerBuses(GameObject* parent);
