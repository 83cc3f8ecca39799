#pragma once
#include "platform/render/Material.h"

// The shared see-through material scenery switches to while it stands
// between the chase camera and the bus: the controller's transparentMaterial,
// or pale glass without a controller (previews, tests).
MaterialPtr SeeThroughMaterial();
// Pale, mostly clear glass.
MaterialPtr PaleGlass();
