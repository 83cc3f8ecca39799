#pragma once
#include "platform/core/Math.h"
#include <string>
#include <string_view>
#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};      // screen pixels, origin bottom-left
    Vector2 deltaPosition{0, 0}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The input state of this frame, filled by the front end (or by the script
// runner and tests) in frame step 1. Keys are named ("W", "Space", "Left",
// "Escape", "F3", ...).
class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int i);
    static const std::vector<Touch>& touches();
    static Vector3 acceleration();
    // Named actions bound to keys ("Throttle" -> "W", "Up").
    static void BindAction(const std::string& action, std::vector<std::string> keys);
    static bool GetAction(std::string_view action);
    static bool GetActionDown(std::string_view action);
    // Analogue axes fed by a gamepad or tilt ("Steer", "Throttle", "Brake"), -1..1.
    static float GetAxis(std::string_view name);
    static void SetAxis(const std::string& name, float value);
    // Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // Feeding side: the front end or a script.
    static void BeginFrame(); // rolls "down/up this frame" state over
    static void SetKey(const std::string& name, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 p);
    static void AddScroll(Vector2 d);
    static void SetTouches(std::vector<Touch> t);
    static void SetAcceleration(Vector3 a);
    static void AddText(const std::string& utf8);
    static void Reset();
};
