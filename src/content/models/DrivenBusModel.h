#pragma once
#include "platform/vehicle/BusSetup.h"

struct BusProfile;
class GameObject;
class VehicleController;

// A garage bus model driven by the bus physics: the levels and the test track
// build their player bus the same way.
namespace DrivenBusModel {
// The physics that fits the model of the bus with `profile`: its length and mass, the
// models' wheel size, and axles where BusModels puts them.
BusSetup SetupFor(const BusProfile& profile);
// Hangs the lamps of `body` (a BusModels::Build model under the driven bus)
// on the drivetrain, seats the model's wheels on the drivetrain's hubs so they
// steer and turn, and lets the doors and the body's lean follow the bus's
// body. Call after BusSetup::Apply.
void Wire(GameObject& body, VehicleController& vc);
} // namespace DrivenBusModel
