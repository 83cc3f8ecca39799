#pragma once
#include "platform/core/Math.h"
#include <string>

class UiDrawList;

// One line of status the game wants the player to see whatever the scene
// (such as a store that cannot save): a small pill at the top edge (below a top banner), drawn
// over the scene's UI and under full-screen ads. The game sets the text; an
// empty text shows nothing.
namespace StatusNotice {
void Set(const std::string& text);
const std::string& Text();
// `topInset`: pixels at the top edge that something else (a banner) covers.
void Draw(UiDrawList& out, Vector2 screen, float topInset = 0.f);
} // namespace StatusNotice
