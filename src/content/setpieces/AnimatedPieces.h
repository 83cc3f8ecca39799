#pragma once
#include "platform/core/Math.h"

class GameObject;

// Animated set pieces with a `Rotator` zone: the player bus driving into the
// zone starts the animation. Each stands at `position` facing `heading`
// (degrees clockwise from +Z); the zone lies `zoneAhead` metres along the
// heading, across a road running that way.
namespace AnimatedPieces {
// A striped arm over the road that swings up (the zone sits in front of it).
GameObject* Barrier(GameObject* parent, Vector3 position, float heading, float roadWidth);
// A farm windmill whose sails turn once the bus has come by.
GameObject* Windmill(GameObject* parent, Vector3 position, float heading, Vector3 zoneCentre);
// A bridge leaf standing raised that lowers across a gap of `span` metres
// when the bus comes; its deck is solid whatever the leaf shows.
GameObject* LiftingBridge(GameObject* parent, Vector3 position, float heading, float span,
                          float width);
} // namespace AnimatedPieces
