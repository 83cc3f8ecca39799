#pragma once
#include "platform/core/FrontEnd.h"
#include <memory>

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool forceOffscreen = false; // render without a display even if one exists
    bool vsync = true;
};

// The desktop front end on SDL2 and OpenGL 3.3 core: a resizable window (F11
// toggles full screen, F3 the developer overlay), input into Input, the 3D
// view, every active canvas, the ad network's panels and screenshots. With no
// display (no DISPLAY and no WAYLAND_DISPLAY) it renders offscreen. Returns
// null, with a log line, when no window or GL context can be made.
std::unique_ptr<FrontEnd> CreateSdlFrontEnd(const WindowOptions& options);
