#pragma once
#include "platform/core/Math.h"

class UiDrawList;
struct RenderStats;

// The developer overlay (F3): frame time, frames per second, draw calls and
// triangles of the previous frame, in the top-left corner.
namespace DevOverlay {
void Draw(UiDrawList& out, Vector2 screen, float frameSeconds, float framesPerSecond,
          const RenderStats& last);
}
