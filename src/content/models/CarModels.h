#pragma once
#include "platform/core/Math.h"
#include <string>

class GameObject;

// Traffic vehicles as models standing on y = 0, facing +Z, their middle at
// the origin, sized by `size` (width, height, length).
namespace CarModels {
enum class Shape { Saloon, Hatchback, Van, Truck };

// Children, in order: "Body" (painted shell), "Cabin" (glazed cabin and its
// roof), "Details" (bumpers, lamp lenses, mirrors, grille), "NightLights"
// (head and tail lamps lit, off), "Wheel_FL", "Wheel_FR", "Wheel_RL",
// "Wheel_RR", "BrakeLamps", "ReverseLamps", "IndicatorLeft", "IndicatorRight"
// (lit, off): the lamps a CarLamps switches.
GameObject* Build(const std::string& name, Shape shape, Vector3 size, Color paint,
                  GameObject* parent = nullptr);
} // namespace CarModels
