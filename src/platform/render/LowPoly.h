#pragma once
#include "platform/core/Math.h"
#include <string>

class GameObject;

// Low-poly bodies made of a few meshes, as small object trees with
// MeshRenderers, sized in metres, standing on y = 0 and facing +Z. Parts are
// named so code can find them: "Body", "Windows", "Wheel_FL", "Wheel_FR",
// "Wheel_RL", "Wheel_RR" (wheel centres at axle height, turning about +X),
// "Lights"; a character has "Body", "Head", "Legs".
namespace LowPoly {
GameObject* Bus(const std::string& name, Color paint, GameObject* parent = nullptr);
GameObject* Car(const std::string& name, Color paint, GameObject* parent = nullptr);
GameObject* Character(const std::string& name, Color shirt, GameObject* parent = nullptr);
} // namespace LowPoly
