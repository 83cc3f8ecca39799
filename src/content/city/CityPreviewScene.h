#pragma once
#include "platform/core/SceneManager.h"

// A developer scene to look at the city: its world, a sun and a sky, a camera
// circling over level 1's start where a bus stands, the minimap route from
// the bus to level 1's pick-up, and the minimap with its full-map button.
// Listed in the build as "CityPreview".
SceneEntry CityPreviewScene();
