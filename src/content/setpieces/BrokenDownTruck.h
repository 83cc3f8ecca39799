#pragma once
#include "platform/core/Math.h"

class GameObject;

// A lorry broken down on the verge: bonnet up, a warning triangle behind it
// and its hazard lights flashing (an `Indicators` on its own drivetrain).
GameObject* BuildBrokenDownTruck(GameObject* parent, Vector3 position, float heading,
                                 Color paint = Color::Hex(0x2f6fb0));
