#pragma once
#include "platform/core/Math.h"

class GameObject;

// Roadside props that burst when the player bus hits them: each is a light
// body (the bus knocks it over) with one reused burst effect, inactive until
// a hit shows it.
namespace PopupProps {
enum class Kind { Crate, HayBale, Fence, Cone };
GameObject* Build(Kind kind, GameObject* parent, Vector3 position, float heading);
// A row of `count` props along `heading`, `spacing` metres apart.
void Row(Kind kind, GameObject* parent, Vector3 first, float heading, int count, float spacing);
} // namespace PopupProps
