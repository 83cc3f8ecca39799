#pragma once
#include "platform/core/GameObject.h"

struct BusProfile;

// The driver's cabin inside a player bus, placed by the bus's profile: the
// dashboard with its instruments, the windscreen's frame, pillars, side
// walls and ceiling, the rear-view mirror, the driver and the steering wheel
// (turning with the steering), and the cabin camera at the driver's eyes.
// The exterior model's inner faces are not drawn, so the cabin is what the
// cabin camera sees of the bus.
namespace CabinBuilder {
// The steering wheel's rim: radius to the middle of the rim and its thickness
// (metres). The wheel lies in its local XZ plane.
inline constexpr float kWheelRadius = 0.25f, kRimThickness = 0.045f;

struct Cabin {
    GameObject* root;
    GameObject* camera;             // InteriorCamera, inactive; turned by looking around
    GameObject* lens;               // its child with the Camera, pitched down
    GameObject* driverWithSteering; // hands on the wheel: the cabin view's, inactive
    GameObject* driverWithout;      // the seated driver the chase view sees
    GameObject* wheel;              // the steering wheel the chase view sees
};
// `width` and `height` are the bus's outer size; the bus's front is at
// +length/2 on its Z axis.
Cabin Build(GameObject* bus, const BusProfile& profile, float width, float height);
} // namespace CabinBuilder
