#pragma once
#include "platform/ui/UiDrawList.h"
#include <vector>

// A picture made of the interface's shapes (bars, discs, rings, triangles),
// laid out in a frame where the picture's square spans -1..1: the dashboard
// symbols and the drivers' faces.
namespace ShapePicture {
struct Piece {
    UiDrawList::Kind kind;
    float x, y, w, h;
    float turn = 0.f;        // degrees, counter-clockwise
    float radius = 0.f;      // corner radius (box) or thickness (ring), in frame units
    float fill = -1.f;       // ring arc: amount 0..1 (+2 x origin), as UiDrawList's radial fill
    bool hole = false;       // painted in the cutout colour
    Color color{0, 0, 0, 0}; // its own colour; fully clear: the picture's ink
};
using Picture = std::vector<Piece>;

Piece Bar(float x, float y, float w, float h, float turn = 0.f);
Piece Disc(float x, float y, float d);
Piece Oval(float x, float y, float w, float h, float turn = 0.f);
Piece Ring(float x, float y, float d, float thick, float fill = -1.f);
// A triangle whose apex points up before the turn.
Piece Tri(float x, float y, float w, float h, float turn);
Piece Hole(Piece p);
Piece Tinted(Piece p, Color c);
Picture With(Picture a, const Picture& b);

// Draws `picture` centred in the node's rectangle, as large as its smaller
// side allows; `ink` and `hole` are multiplied by the node's alpha.
void Draw(UiDrawList& out, const UiNode& node, const Picture& picture, Color ink, Color hole);
} // namespace ShapePicture
