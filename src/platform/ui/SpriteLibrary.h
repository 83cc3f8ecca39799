#pragma once
#include "platform/core/Math.h"
#include <cstdint>
#include <string>

// Named pictures drawn without image files: a symbol from the UI font, on an
// optional coloured disc ("avatar3", "logo1"). Unknown names draw their first
// letter, so a missing picture is visible but harmless.
struct SpriteLook {
    uint32_t glyph = 0; // 0: none
    bool disc = false;  // draw a filled circle behind the symbol
    Color discColor = Color::White();
    float glyphScale = 0.8f; // of the rectangle's smaller side
};

namespace SpriteLibrary {
SpriteLook Find(const std::string& name);
}
