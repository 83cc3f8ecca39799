#pragma once
#include "platform/core/GameObject.h"

class MinimapRoute;

// The corner minimap ("Minimap", with zoom and full-map buttons) and the
// full-screen map ("FullMap", with pan and pinch), under `canvas`, both
// showing `route`. Returns the corner map.
GameObject* BuildMinimapHud(GameObject* canvas, Ref<MinimapRoute> route);
