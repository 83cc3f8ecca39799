/*
 * Formats one frame's figures into four lines of text and draws them on a translucent rounded box
 * in the upper left corner.
 */
#include "platform/ui/DevOverlay.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include <cstdio>

namespace DevOverlay {
void Draw(UiDrawList& out, Vector2 screen, float frame, float fps, const RenderStats& s) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.2f ms  %.0f fps\ndraw calls %d (shadow %d, UI %d)\ntriangles %ld\nmeshes %d "
                  "shown, %d culled",
                  double(frame * 1000.f), double(fps), s.drawCalls, s.shadowDrawCalls,
                  s.uiDrawCalls, s.triangles, s.visibleRenderers, s.culledRenderers);
    // A 1080-pixel-high screen gives 21.6; below 700 the floor of 14 keeps the text readable.
    float px = std::max(14.f, screen.y / 50.f);
    // Y grows upward, so the box height and an 8-pixel margin are taken off the screen's top.
    UiRect box{8.f, screen.y - px * 5.6f - 8.f, px * 17.f, px * 5.6f};
    UiAffine id;
    UiDrawList::Shape round;
    round.radius = px * 0.4f;
    out.AddShape(box, id, Color(0, 0, 0, 0.6f), round);
    UiRect inner{box.x + px * 0.5f, box.y, box.w - px, box.h - px * 0.3f};
    out.AddText(text, inner, id, px, TextAnchor::MiddleLeft, false, false, Color::Hex(0x9cff57));
}
} // namespace DevOverlay
