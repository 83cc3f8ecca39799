/*
 * Keeps one status text for the whole program and draws it as a rounded pill centred near the top
 * of the screen. Set replaces the text, which stays until the next Set.
 */
#include "platform/ui/StatusNotice.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

namespace StatusNotice {
namespace {
std::string& Current() {
    static std::string text;
    return text;
}
} // namespace

void Set(const std::string& text) {
    Current() = text;
}

const std::string& Text() {
    return Current();
}

void Draw(UiDrawList& out, Vector2 screen, float topInset) {
    const std::string& text = Current();
    if (text.empty()) return;
    const float px = std::max(13.f, screen.y / 60.f);
    // Ten bytes on a screen 1080 high give px = 18, w = 99 + 36 = 135 and h = 32.4.
    const float w = px * 0.55f * float(text.size()) + px * 2.f, h = px * 1.8f;
    UiRect box{(screen.x - w) * 0.5f, screen.y - topInset - h - px * 0.4f, w, h};
    UiAffine id;
    UiDrawList::Shape round;
    round.radius = h * 0.5f;
    out.AddShape(box, id, Color(0.45f, 0.05f, 0.05f, 0.8f), round);
    out.AddText(text, box, id, px, TextAnchor::MiddleCenter, false, false, Color(1, 1, 1, 1));
}
} // namespace StatusNotice
