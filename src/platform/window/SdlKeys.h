#pragma once
#include <string>

// Stable key names for Input: "A".."Z", "0".."9", "Space", "Escape",
// "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down", "F1".."F12",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
// "RightAlt", ... Empty for keys the game has no name for.
namespace SdlKeys {
std::string Name(int sdlKeycode);
// Gamepad buttons: "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
// "PadLB", "PadRB", "PadUp", "PadDown", "PadLeft", "PadRight", ...
std::string PadButton(int sdlControllerButton);
} // namespace SdlKeys
