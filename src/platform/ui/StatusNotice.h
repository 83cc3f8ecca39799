#pragma once
#include "platform/core/Math.h"
#include <string>

class UiDrawList;

// One line of status the game wants the player to see whatever the scene
// (such as a store that cannot save): a small pill at the top edge (below
// what covers the top edge), drawn over the scene's UI and under full-screen
// overlays. The game sets the text; an empty text shows nothing.
namespace StatusNotice {
void Set(const std::string& text);
const std::string& Text();
// `topInset`: pixels at the top edge that something else covers.
void Draw(UiDrawList& out, Vector2 screen, float topInset = 0.f);
} // namespace StatusNotice
