/*
 * Builds pictures as flat lists of shapes and paints them in list order, so a later piece lies
 * over an earlier one. The builders fill a Piece in frame units, and the modifiers return a
 * changed copy, so calls can nest. Draw then scales the pieces to a widget and adds them to the
 * draw list.
 */
#include "content/hud/ShapePicture.h"
#include <algorithm>
#include <cmath>

namespace ShapePicture {
using Kind = UiDrawList::Kind;

// The corner radius is half the shorter side, so the ends are round: a 0.3 by 0.08 bar gets 0.04.
Piece Bar(float x, float y, float w, float h, float turn) {
    return {Kind::Box, x, y, w, h, turn, std::min(w, h) * 0.5f};
}
Piece Disc(float x, float y, float d) {
    return {Kind::Ellipse, x, y, d, d};
}
Piece Oval(float x, float y, float w, float h, float turn) {
    return {Kind::Ellipse, x, y, w, h, turn};
}
Piece Ring(float x, float y, float d, float thick, float fill) {
    return {Kind::Ring, x, y, d, d, 0.f, thick, fill};
}
// The drawn triangle points down in the widget's frame, hence the half turn.
Piece Tri(float x, float y, float w, float h, float turn) {
    return {Kind::Triangle, x, y, w, h, turn + 180.f};
}
Piece Hole(Piece p) {
    p.hole = true;
    return p;
}
Piece Tinted(Piece p, Color c) {
    p.color = c;
    return p;
}
Picture With(Picture a, const Picture& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace {
// The frame of the node turned by `turn` degrees about `centre` (screen affine).
UiAffine Turned(const UiAffine& toScreen, Vector2 centre, float turn) {
    if (turn == 0.f) return toScreen;
    float c = std::cos(turn * Mathf::Deg2Rad), s = std::sin(turn * Mathf::Deg2Rad);
    glm::mat3 t1(1.f), r(1.f), t2(1.f);
    t1[2] = glm::vec3(centre, 1.f);
    r[0] = glm::vec3(c, s, 0.f);
    r[1] = glm::vec3(-s, c, 0.f);
    t2[2] = glm::vec3(-centre, 1.f);
    UiAffine a;
    // Applied right to left: the centre moves to the origin, turns, moves back, and then takes the
    // node's own transform.
    a.m = toScreen.m * t1 * r * t2;
    return a;
}
} // namespace

void Draw(UiDrawList& out, const UiNode& node, const Picture& picture, Color ink, Color hole) {
    const float half = std::min(node.rect.w, node.rect.h) * 0.5f;
    const Vector2 mid = node.rect.centre();
    ink.a *= node.alpha;
    hole.a *= node.alpha;
    for (const Piece& p : picture) {
        // Half the shorter side is one frame unit: in a 200 by 100 node, x = 0.5 lands 25 to the
        // right of the middle.
        Vector2 c = mid + Vector2(p.x, p.y) * half;
        UiRect r{c.x - p.w * half * 0.5f, c.y - p.h * half * 0.5f, p.w * half, p.h * half};
        UiDrawList::Shape s;
        s.kind = p.kind;
        s.radius = p.radius * half;
        s.radialFill = p.fill;
        Color paint = p.hole ? hole : ink;
        // A piece's own colour wins over the hole colour too, and takes the node's alpha here
        // because only ink and hole had it applied above.
        if (p.color.a > 0.f) paint = Color(p.color.r, p.color.g, p.color.b, p.color.a * node.alpha);
        out.AddShape(r, Turned(node.toScreen, c, p.turn), paint, s);
    }
}
} // namespace ShapePicture
