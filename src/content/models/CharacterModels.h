#pragma once
#include "platform/core/Math.h"
#include <string>

class GameObject;

// People about 1.75 m tall standing on y = 0, facing +Z.
namespace CharacterModels {
// Children: "Legs" (the pivots "LegL" and "LegR" at the hips), "Body" (the
// torso, with the arm pivots "ArmL" and "ArmR" at its shoulders) and "Head".
// With `walks`, a WalkCycle on "Body" swings the limbs as the body moves.
// `look` picks trousers, skin and hair from small shared sets.
GameObject* Build(const std::string& name, Color shirt, GameObject* parent = nullptr,
                  bool walks = true, int look = 0);
} // namespace CharacterModels
