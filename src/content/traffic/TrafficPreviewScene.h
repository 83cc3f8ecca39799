#pragma once
#include "platform/core/SceneManager.h"

// A developer scene to look at traffic: the city and its traffic network, a
// camera over the first signalled junction where a few cars (one of them the
// police car, lights on) are placed on the approaches and people on the
// corners' sidewalks at once; after
// `TrafficPreview::kNightAt` seconds night falls and the camera follows the
// police car. Listed in the build as "TrafficPreview".
SceneEntry TrafficPreviewScene();

namespace TrafficPreview {
inline constexpr float kNightAt = 16.f;
}
