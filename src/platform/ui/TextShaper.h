#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

class FontChain;

// One line of text shaped for drawing: put in visual order by the Unicode
// bidirectional algorithm (Arabic and Hebrew right to left, numbers and
// Latin inside them left to right), split into runs of one script and one
// font of the chain, each run shaped (joining forms, ligatures, conjuncts,
// mark placement, emoji sequences). Positions are base pixels from the
// line's left end, y up.
namespace TextShaper {
struct Glyph {
    int font = 0;         // in the chain
    uint32_t index = 0;   // glyph in that font (0: the font's missing-glyph box)
    float x = 0;          // pen position
    float dx = 0, dy = 0; // the glyph's offset from the pen (marks)
    float advance = 0;
    uint32_t cluster = 0; // byte offset of the text it draws
    bool rtl = false;     // in a right-to-left run
};
struct Line {
    std::vector<Glyph> glyphs; // left to right on screen
    float width = 0;
    bool rtl = false; // the paragraph reads right to left
};
// True when the paragraph's first strong character reads right to left.
bool ReadsRightToLeft(std::string_view text);
// `text` is one line, without line breaks.
Line Shape(const FontChain& fonts, std::string_view text, bool bold);
// The same into `line`, whose glyph list is reused: with this thread's
// working lists kept too, shaping allocates only for a longer text.
void ShapeInto(const FontChain& fonts, std::string_view text, bool bold, Line& line);
// The caret's x before the character at byte `offset` (at the text's end
// with `offset` = its size), where a reader expects it in mixed directions.
float CaretX(const Line& line, std::string_view text, size_t offset);
} // namespace TextShaper
