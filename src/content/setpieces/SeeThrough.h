#pragma once
#include "platform/core/Math.h"

class GameObject;

// Scenery that turns see-through between the chase camera and the bus.
namespace SeeThrough {
// The chase camera's volume: a box from just ahead of the lens to `length`
// metres along its view, on a layer that meets only see-through scenery.
GameObject* CameraVolume(GameObject* lens, float length, Vector2 section = {3.f, 2.5f});
// Makes `piece` (an object with its own MeshRenderer) see-through when the
// volume overlaps it: by its own collider (a building), or by a box of
// `size` around `centre` (in its space) on a layer only the volume meets, so
// the bus drives on under a tree crown.
void Mark(GameObject* piece);
void Mark(GameObject* piece, Vector3 centre, Vector3 size);
// The layer pairs of the volume and the see-through scenery (once per scene).
void SetLayerPairs();
} // namespace SeeThrough
