/*
 * Collects a frame's interface as quads of four vertices, with clip spans that point into the same
 * sequence by quad count. Order therefore matters: a clip applies to what is added after it, and
 * later quads follow earlier ones. Text goes through TextLayout and becomes glyph quads in the
 * same list as the shapes.
 */
#include "platform/ui/UiDrawList.h"
#include "platform/ui/TextLayout.h"

namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Byte(float v) {
    return uint8_t(Mathf::Clamp01(v) * 255.f + 0.5f);
}
} // namespace

void UiDrawList::Clear() {
    // Clearing a vector keeps its capacity, so the reserved room serves the next frame.
    vertices_.clear();
    clips_.clear();
}

void UiDrawList::SetClip(bool clipped, const UiRect& rect) {
    // An empty list counts as unclipped, so a span is recorded only when the state or the
    // rectangle changes.
    const bool was = !clips_.empty() && clips_.back().clipped;
    if (!clipped && !was) return;
    if (clipped && was) {
        const UiRect& r = clips_.back().rect;
        if (r.x == rect.x && r.y == rect.y && r.w == rect.w && r.h == rect.h) return;
    }
    // Replacing a span that has no quads keeps the first-quad values strictly increasing, with no
    // empty spans between them.
    if (!clips_.empty() && clips_.back().firstQuad == quadCount())
        clips_.back() = {quadCount(), clipped, rect}; // nothing drawn under the last one
    else
        clips_.push_back({quadCount(), clipped, rect});
}

void UiDrawList::AddShape(const UiRect& r, const UiAffine& a, Color c, const Shape& s) {
    if (c.a <= 0.f || r.w <= 0.f || r.h <= 0.f) return;
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vector2 centre = r.centre();
    for (const Vector2& k : corners) {
        // The vertex carries its offset from the centre before the affine is applied, so the
        // shader measures in the shape's own frame even when the quad is rotated or scaled. A 100
        // by 40 box has corners from (-50, -20) to (50, 20).
        Vector2 local(k.x * hw, k.y * hh);
        Vector2 p = a.Apply(centre + local);
        vertices_.push_back({p.x,
                             p.y,
                             0,
                             0,
                             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                             local.x,
                             local.y,
                             hw,
                             hh,
                             float(s.kind),
                             s.radius,
                             s.radialFill,
                             s.extra});
    }
}

void UiDrawList::AddGlyph(const UiRect& b, const UiAffine& a, Color c, float u0, float v0, float u1,
                          float v1, bool fromColorAtlas) {
    if (c.a <= 0.f) return;
    const Vector2 pts[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
    // The box's y runs upwards while v0 belongs to its top edge, so the bottom corners take v1.
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = a.Apply(pts[i]);
        vertices_.push_back({p.x,
                             p.y,
                             uvs[i].x,
                             uvs[i].y,
                             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                             0,
                             0,
                             b.w * 0.5f,
                             b.h * 0.5f,
                             float(fromColorAtlas ? ColorGlyph : Glyph),
                             0,
                             -1,
                             0});
    }
}

Vector2 UiDrawList::AddText(const std::string& s, const UiRect& rect, const UiAffine& a, float px,
                            TextAnchor align, bool bold, bool wrap, Color c, size_t caretOffset) {
    // The result is the thread's shared one, so it is used up here before another layout can
    // overwrite it. The returned caret is not mapped by the affine.
    const TextLayout::Result& r = TextLayout::Layout(s, rect, px, align, bold, wrap, caretOffset);
    for (const auto& q : r.quads) AddGlyph(q.box, a, c, q.u0, q.v0, q.u1, q.v1, q.color);
    return {r.caretX, r.caretY};
}
