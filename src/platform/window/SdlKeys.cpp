/*
 * Translates SDL key codes and gamepad buttons into the name strings under which the front end
 * reports them to Input. Both functions return an empty string for an unknown code, and the front
 * end then drops the event.
 */
#include "platform/window/SdlKeys.h"
#include <SDL.h>
#include <unordered_map>

namespace SdlKeys {
std::string Name(int key) {
    // SDL's codes for letters are consecutive, so the offset from SDLK_a picks the capital: SDLK_c
    // is 2 further on and gives "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    // The function keys are consecutive too: SDLK_F5 is 4 after SDLK_F1, so 1 + 4 gives "F5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "Keypad" + std::to_string(1 + key - SDLK_KP_1);
    // Holds the keys that no range covers. Keypad 0 is here because its code follows keypad 9
    // rather than coming before keypad 1. SDLK_AC_BACK, the Android back button, shares the name
    // "Escape" and so acts like that key.
    static const std::unordered_map<int, const char*> names = {
        {SDLK_SPACE, "Space"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_RETURN, "Return"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_TAB, "Tab"},
        {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"},
        {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_RSHIFT, "RightShift"},
        {SDLK_LCTRL, "LeftControl"},
        {SDLK_RCTRL, "RightControl"},
        {SDLK_LALT, "LeftAlt"},
        {SDLK_RALT, "RightAlt"},
        {SDLK_DELETE, "Delete"},
        {SDLK_INSERT, "Insert"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_KP_ENTER, "KeypadEnter"},
        {SDLK_KP_0, "Keypad0"},
        {SDLK_MINUS, "Minus"},
        {SDLK_EQUALS, "Equals"},
        {SDLK_COMMA, "Comma"},
        {SDLK_PERIOD, "Period"},
        {SDLK_SLASH, "Slash"},
        {SDLK_BACKQUOTE, "BackQuote"},
        {SDLK_AC_BACK, "Escape"},
    };
    auto it = names.find(key);
    return it == names.end() ? std::string() : it->second;
}

// Pad buttons go through Input::SetKey like keys, so the prefix keeps "PadLeft" apart from the
// arrow key's "Left".
std::string PadButton(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return "PadA";
    case SDL_CONTROLLER_BUTTON_B:
        return "PadB";
    case SDL_CONTROLLER_BUTTON_X:
        return "PadX";
    case SDL_CONTROLLER_BUTTON_Y:
        return "PadY";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "PadBack";
    case SDL_CONTROLLER_BUTTON_START:
        return "PadStart";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "PadLB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "PadRB";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return "PadLS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return "PadRS";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "PadRight";
    default:
        return {};
    }
}
} // namespace SdlKeys
