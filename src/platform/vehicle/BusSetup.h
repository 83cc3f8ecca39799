#pragma once
#include "platform/core/Math.h"

class GameObject;
class VehicleController;

// The physics of a city bus from its size and mass (10 to 14 m, 10 to 15 t):
// a Rigidbody with a low centre of mass, a box collider for the body, four
// wheels (front steered, rear driven and handbraked) and a drivetrain whose
// torque and brakes scale with the mass. The wheel model objects "WheelFL",
// "WheelFR", "WheelRL", "WheelRR" go under one new last child "Wheels", so
// children the game addresses by index keep theirs: create those first.
struct BusSetup {
    float length = 12.f;
    float width = 2.55f;
    float height = 3.2f;
    float mass = 12000.f;
    float wheelRadius = 0.5f;
    float groundClearance = 0.35f;
    float frontOverhang = 2.6f;
    float rearOverhang = 3.2f;

    // Adds the components to `bus`, whose origin is the ground point under
    // the bus's middle. Returns the drivetrain.
    VehicleController* Apply(GameObject& bus) const;
};
