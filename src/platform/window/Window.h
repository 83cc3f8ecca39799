#pragma once
#include "platform/core/FrontEnd.h"
#include <memory>

// The GL the renderer runs on. Desktop tries 3.3 core, then GLES 3.0; Es30
// asks for GLES 3.0 alone (through EGL), as a phone has it.
enum class GlProfile { Desktop, Es30 };

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool forceOffscreen = false; // render without a display even if one exists
    bool vsync = true;
    GlProfile gl = GlProfile::Desktop;
};

// The front end on SDL2 and OpenGL 3.3 core or OpenGL ES 3.0: a resizable window (F11
// toggles full screen, F3 the developer overlay), input into Input, the 3D
// view, every active canvas, the ad network's panels and screenshots. With no
// display (no DISPLAY and no WAYLAND_DISPLAY) it renders offscreen. Returns
// null, with a log line, when no window or GL context can be made.
std::unique_ptr<FrontEnd> CreateSdlFrontEnd(const WindowOptions& options);
