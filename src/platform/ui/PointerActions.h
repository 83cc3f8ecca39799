#pragma once
#include <string>
#include <string_view>

class GameObject;

// What a finger does to a widget, without going through the screen: for the
// tester scripts, the demo driver and tests. Each returns an empty string when
// it acted, or why it could not.
namespace PointerActions {
// An object of the active scene by its names from the scene root; inactive
// objects are found too. A leading scene-name segment is accepted.
GameObject* FindPath(std::string_view path);
std::string Tap(GameObject* target);
std::string Press(GameObject* target);   // pointer down
std::string Release(GameObject* target); // pointer up
std::string Drag(GameObject* target, float dx, float dy);
} // namespace PointerActions
