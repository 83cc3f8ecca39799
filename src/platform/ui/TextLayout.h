#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include <string>
#include <vector>

// Places the glyphs of a label inside a rectangle: lines broken at "\n" and,
// with wrapping, at spaces (and between Chinese or Japanese characters) to
// fit the width; each line shaped and ordered for its scripts (see
// TextShaper); aligned as the label says.
namespace TextLayout {
struct Quad {
    UiRect box;           // in the rectangle's frame, pixels
    float u0, v0, u1, v1; // atlas coordinates
    bool color = false;   // from the colour (emoji) atlas
};
struct Result {
    std::vector<Quad> quads;
    Vector2 size{0, 0};           // of the laid-out block
    float caretX = 0, caretY = 0; // the caret (baseline) at `caretOffset`, else after the text
};
// `pixelSize` is the font size on the screen; `caretOffset` a byte offset
// into `utf8` (npos: the end). The result is this thread's, kept for the
// next call (which overwrites it), so laying out every label of every
// drawn frame allocates only while the buffers grow to the longest text.
const Result& Layout(const std::string& utf8, const UiRect& rect, float pixelSize, TextAnchor align,
                     bool bold, bool wrap, size_t caretOffset = std::string::npos);
// Width and height of the text without a rectangle (one line per "\n").
Vector2 Measure(const std::string& utf8, float pixelSize, bool bold);
std::vector<uint32_t> DecodeUtf8(const std::string& s);
} // namespace TextLayout
