#pragma once
#include "platform/render/Material.h"

// The shared see-through material scenery switches to while it stands
// between the chase camera and the bus.
MaterialPtr SeeThroughMaterial();
