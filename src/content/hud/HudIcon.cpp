/*
 * Draws HUD icons from small lists of simple shapes instead of image files. A table, built once,
 * maps each icon name to its picture; the helper functions make the pictures that need arithmetic
 * or are used in several variants. On each draw the component picks a name and a colour, its
 * linked sources coming before its own fields, looks the name up and hands the shapes to Draw.
 */
#include "content/hud/HudIcon.h"
#include "content/hud/ShapePicture.h"
#include "platform/core/GameObject.h"
#include <initializer_list>
#include <map>
#include <vector>

namespace {
using namespace ShapePicture;
using Kind = UiDrawList::Kind;

// A horn: a bell and the number of sound waves that names the horn.
Picture Horn(int waves) {
    // The triangle is turned 90 degrees so that its tip points left into the bar and its wide side
    // faces the waves.
    Picture p{Bar(-0.55f, 0.f, 0.45f, 0.5f), Tri(-0.05f, 0.f, 0.9f, 0.9f, 90.f)};
    // Each wave stands further out and taller than the last: three waves lie at x 0.55, 0.77 and
    // 0.99 with heights 0.5, 0.8 and 1.1. With no waves only the bell is left.
    for (int i = 0; i < waves; ++i)
        p.push_back(Bar(0.55f + 0.22f * float(i), 0.f, 0.1f, 0.5f + 0.3f * float(i)));
    return p;
}

// A shape's own turn spins it about its centre, so the centres of head and tail have to be rotated
// here by the same angle. Positive turns go anticlockwise: at 90 the head moves from (0, 0.35) to
// (-0.35, 0) and the arrow points left.
Picture Arrow(float turn) { // points up before the turn
    float c = std::cos(turn * Mathf::Deg2Rad), s = std::sin(turn * Mathf::Deg2Rad);
    auto at = [&](float x, float y) { return Vector2(x * c - y * s, x * s + y * c); };
    Vector2 head = at(0, 0.35f), tail = at(0, -0.35f);
    return {Tri(head.x, head.y, 1.1f, 0.8f, turn), Bar(tail.x, tail.y, 0.38f, 0.8f, turn)};
}

// `y` lifts the whole cloud, which leaves room below for drops or a bolt. The bar fills the gaps
// between the discs and flattens the base.
Picture Cloud(float y) {
    return {Disc(-0.4f, y, 0.7f), Disc(0.05f, y + 0.2f, 0.9f), Disc(0.45f, y, 0.65f),
            Bar(0.f, y - 0.2f, 1.5f, 0.4f)};
}

Picture Sun() {
    Picture p{Disc(0, 0, 0.9f)};
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 45.f * Mathf::Deg2Rad;
        // The rays are placed clockwise from the top while a shape's turn runs anticlockwise,
        // hence the minus sign. Ray 2 sits at (0.78, 0) with a turn of -90, so its long side
        // points away from the centre.
        p.push_back(Bar(std::sin(a) * 0.78f, std::cos(a) * 0.78f, 0.14f, 0.34f, -float(i) * 45.f));
    }
    return p;
}

// Built on the first call and kept for the life of the program, so references and iterators into
// it stay valid. Names must be unique: std::map keeps the first of two equal keys and drops the
// other without notice.
const std::map<std::string, Picture>& Pictures() {
    // Shapes lie around a centre at (0, 0) with y upwards, and a triangle with no turn points up,
    // so -90 makes "play" point right. Order within a picture matters where shapes overlap: in
    // "camera" the small disc is listed after the larger Hole at the same centre, so that it shows
    // inside it.
    static const std::map<std::string, Picture> pictures = {
        {"pause", {Bar(-0.32f, 0, 0.34f, 1.3f), Bar(0.32f, 0, 0.34f, 1.3f)}},
        {"play", {Tri(0.1f, 0, 1.3f, 1.3f, -90.f)}},
        {"next", {Tri(-0.1f, 0, 1.1f, 1.f, -90.f), Bar(0.6f, 0, 0.22f, 1.1f)}},
        {"prev", {Tri(0.1f, 0, 1.1f, 1.f, 90.f), Bar(-0.6f, 0, 0.22f, 1.1f)}},
        {"info", {Disc(0, 0.6f, 0.34f), Bar(0, -0.25f, 0.3f, 0.95f)}},
        {"horn", Horn(1)},
        {"horn2", Horn(2)},
        {"horn3", Horn(3)},
        {"camera",
         {Bar(0, -0.1f, 1.7f, 1.1f), Bar(-0.35f, 0.55f, 0.5f, 0.3f), Hole(Disc(0, -0.1f, 0.7f)),
          Disc(0, -0.1f, 0.4f)}},
        {"light",
         {{Kind::Ellipse, -0.35f, 0, 0.9f, 1.2f},
          Bar(0.4f, 0.4f, 0.5f, 0.13f),
          Bar(0.45f, 0.f, 0.6f, 0.13f),
          Bar(0.4f, -0.4f, 0.5f, 0.13f)}},
        {"hazard",
         {Tri(0, 0.05f, 1.8f, 1.6f, 0), Hole(Tri(0, -0.08f, 1.05f, 0.95f, 0)),
          Tri(0, -0.18f, 0.5f, 0.45f, 0)}},
        {"engine", {Ring(0, -0.1f, 1.5f, 0.25f, 0.82f + 2.f * 0.f), Bar(0, 0.4f, 0.26f, 0.9f)}},
        {"respawn",
         {Ring(0, 0, 1.5f, 0.25f, 0.75f + 2.f * 1.f), Tri(0.55f, 0.55f, 0.6f, 0.55f, 0)}},
        {"zoomin", {Bar(0, 0, 1.2f, 0.3f), Bar(0, 0, 0.3f, 1.2f)}},
        {"zoomout", {Bar(0, 0, 1.2f, 0.3f)}},
        {"map",
         {Bar(-0.55f, 0, 0.5f, 1.4f, 0), Bar(0, 0, 0.5f, 1.4f, 0), Bar(0.55f, 0, 0.5f, 1.4f, 0),
          Hole(Bar(0, 0, 0.06f, 1.5f)), Hole(Bar(-0.28f, 0, 0.06f, 1.5f)),
          Hole(Bar(0.28f, 0, 0.06f, 1.5f))}},
        {"fuel",
         {Bar(-0.2f, -0.05f, 0.9f, 1.5f), Hole(Bar(-0.2f, 0.35f, 0.55f, 0.4f)),
          Bar(0.45f, 0.1f, 0.14f, 0.9f), Bar(0.4f, 0.6f, 0.3f, 0.14f)}},
        {"heart",
         {Disc(-0.33f, 0.25f, 0.8f), Disc(0.33f, 0.25f, 0.8f), Tri(0, -0.3f, 1.5f, 1.f, 180.f)}},
        {"seatbelt",
         {Disc(0, 0.65f, 0.5f), Bar(0, -0.25f, 1.f, 1.1f), Hole(Bar(0, -0.2f, 0.2f, 1.5f, 40.f)),
          Bar(0, -0.2f, 0.12f, 1.5f, 40.f)}},
        {"check", {Bar(-0.35f, -0.15f, 0.3f, 0.75f, 45.f), Bar(0.2f, 0.05f, 0.3f, 1.3f, -40.f)}},
        {"left", Arrow(90.f)},
        {"right", Arrow(-90.f)},
        {"up", Arrow(0.f)},
        {"down", Arrow(180.f)},
        {"lock", {Ring(0, 0.35f, 0.9f, 0.2f), Bar(0, -0.35f, 1.2f, 0.9f)}},
        {"gamepad",
         {Bar(0, 0, 1.8f, 0.9f), Hole(Bar(-0.5f, 0, 0.45f, 0.14f)),
          Hole(Bar(-0.5f, 0, 0.14f, 0.45f)), Hole(Disc(0.45f, 0.12f, 0.2f)),
          Hole(Disc(0.65f, -0.12f, 0.2f))}},
        {"sun", Sun()},
        {"rain", With(Cloud(0.3f), {Bar(-0.45f, -0.55f, 0.12f, 0.45f, -20.f),
                                    Bar(0.f, -0.6f, 0.12f, 0.45f, -20.f),
                                    Bar(0.45f, -0.55f, 0.12f, 0.45f, -20.f)})},
        {"snow",
         {Bar(0, 0, 0.18f, 1.7f), Bar(0, 0, 0.18f, 1.7f, 60.f), Bar(0, 0, 0.18f, 1.7f, -60.f),
          Disc(0, 0, 0.4f)}},
        {"storm", With(Cloud(0.35f), {Tri(0.05f, -0.3f, 0.5f, 0.6f, 200.f),
                                      Tri(-0.05f, -0.7f, 0.4f, 0.6f, 200.f)})},
        {"moon", {Disc(0, 0, 1.5f), Hole(Disc(0.45f, 0.3f, 1.2f))}},
        {"wheel",
         {Ring(0, 0, 1.7f, 0.22f), Bar(0, -0.25f, 0.22f, 0.8f), Bar(0, 0.05f, 1.6f, 0.2f),
          Disc(0, 0.05f, 0.45f)}},
    };
    return pictures;
}

} // namespace

// Matches the exact name, case included. A name that fails here can still be drawn, as the plain
// disc of DrawUi.
bool HudIcon::Knows(const std::string& name) {
    return Pictures().count(name) > 0;
}

void HudIcon::DrawUi(UiDrawList& out, const UiNode& node) const {
    // Read anew at each draw, so a change of sprite on the linked source shows at once. An empty
    // sprite name falls back to `icon`.
    const std::string& name = spriteFrom && !spriteFrom->sprite.empty() ? spriteFrom->sprite : icon;
    auto it = Pictures().find(name);
    // The linked colour replaces this component's own; the two are not mixed.
    const Color ink = colorFrom ? colorFrom->color : color;
    // A name without a picture draws a plain disc.
    static const Picture unknown{Disc(0, 0, 0.5f)};
    // Both choices are const objects that outlive the call, so the picture is passed on without
    // building a new one, and the iterator is read only when the name was found.
    Draw(out, node, it == Pictures().end() ? unknown : it->second, ink, cutout);
}
