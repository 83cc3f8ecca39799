/*
 * Turns one line of UTF-8 into glyphs placed from left to right. The text is decoded to code
 * points, FriBidi gives them direction levels, and font and script are chosen per character;
 * neighbours that agree on all three form a run. Runs are put in screen order before HarfBuzz
 * shapes them, so one pen can advance across the line. The working lists run parallel, one entry
 * per decoded character, and belong to the thread: the next call on that thread overwrites them.
 * Byte offsets survive as glyph clusters, which is how a caret offset finds its glyph again.
 */
#include "platform/ui/TextShaper.h"
#include "platform/ui/FontAccess.h"
#include "platform/ui/FontChain.h"
#include "platform/ui/Graphemes.h"
#include <algorithm>
#include <fribidi.h>
#include <hb.h>
#include <limits>

namespace TextShaper {
namespace {
struct Char {
    uint32_t cp;
    uint32_t offset; // byte offset
};

// Malformed input gives U+FFFD and consumes a single byte, so decoding resumes at the very next
// one: the bytes E2 41 give U+FFFD at offset 0 and "A" at offset 1. A valid pair such as C3 A9
// starts with 3 from the lead byte and becomes (3 << 6) | 0x29 = 0xE9.
void Decode(std::string_view s, std::vector<Char>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool bad = len == 1 && c >= 0x80;
        // Checked before the continuation bytes are read, because a sequence cut off by the end of
        // the text would read past it.
        if (i + size_t(len) > s.size()) len = 1, bad = true;
        for (int k = 1; k < len && !bad; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) bad = true;
            cp = (cp << 6) | (n & 0x3f);
        }
        if (bad) len = 1, cp = 0xFFFD;
        out.push_back({cp, uint32_t(i)});
        i += size_t(len);
    }
}

struct Run {
    size_t begin, end; // in chars
    int font;
    hb_script_t script;
    FriBidiLevel level;
};

// Fonts by grapheme cluster: a letter and its marks, or an emoji sequence,
// stay in the font of their first character.
void FontsOf(const FontChain& fonts, std::string_view text, const std::vector<Char>& cs, bool bold,
             std::vector<int>& out) {
    out.assign(cs.size(), 0);
    size_t c = 0;
    for (size_t at = 0; at < text.size() && c < cs.size();) {
        size_t next = Graphemes::Next(text, at);
        // These three bytes are U+FE0F, the variation selector that asks for the emoji form of the
        // character before it.
        bool asEmoji = text.substr(at, next - at).find("\xEF\xB8\x8F") != std::string_view::npos;
        int f = fonts.FontFor(cs[c].cp, bold, asEmoji);
        if (f < 0) f = 0; // nowhere: the first font's missing-glyph box
        // The character index follows the byte position: the characters that start before the
        // cluster's end take its font.
        for (; c < cs.size() && cs[c].offset < next; ++c) out[c] = f;
        at = next;
    }
}

// Scripts per character; common and inherited characters (spaces, digits,
// punctuation, marks) join the script around them.
void ScriptsOf(const std::vector<Char>& cs, std::vector<hb_script_t>& out) {
    hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();
    out.resize(cs.size());
    // Until a character with a script of its own appears, entries stay invalid; the last loop
    // fills them. In "(abc" the bracket thus becomes Latin, and a text of digits alone falls back
    // to Latin too.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < cs.size(); ++i) {
        hb_script_t s = hb_unicode_script(u, cs[i].cp);
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN)
            s = last;
        else
            last = s;
        out[i] = s;
    }
    hb_script_t first = HB_SCRIPT_LATIN;
    for (hb_script_t s : out)
        if (s != HB_SCRIPT_INVALID) {
            first = s;
            break;
        }
    for (hb_script_t& s : out)
        if (s == HB_SCRIPT_INVALID) s = first;
}

// Runs in visual order: the bidirectional algorithm's rule L2 on whole runs.
void ReorderRuns(std::vector<Run>& runs) {
    if (runs.empty()) return;
    // From the highest level down to the lowest level rounded up to odd. Levels
    // as int: FriBidiLevel is a signed char.
    int top = 0, lowest = std::numeric_limits<int>::max();
    for (const Run& r : runs) {
        top = std::max(top, int(r.level));
        lowest = std::min(lowest, int(r.level));
    }
    // An even lowest level is the base the others sit in and needs no reversal: when all runs are
    // at level 0 this is 1, above the top, and the loop does not run.
    const int lowestOdd = lowest | 1;
    for (int level = top; level >= lowestOdd && level > 0; --level)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
}
// The working lists of shaping, this thread's, kept from text to text so
// shaping allocates only for a text longer than any before it.
struct Scratch {
    std::vector<Char> cs;
    std::vector<FriBidiChar> u;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<int> fontOf;
    std::vector<hb_script_t> scriptOf;
    std::vector<Run> runs;
    // Owned by this object and reused for run after run; copying is deleted so that two objects
    // cannot both destroy it.
    hb_buffer_t* buffer = hb_buffer_create();
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    ~Scratch() { hb_buffer_destroy(buffer); }

    // Decodes `text` into `cs`, its code points into `u` and their types.
    void Read(std::string_view text) {
        Decode(text, cs);
        u.resize(cs.size());
        for (size_t i = 0; i < cs.size(); ++i) u[i] = cs[i].cp;
        types.resize(cs.size());
        fribidi_get_bidi_types(u.data(), FriBidiStrIndex(u.size()), types.data());
    }
};
Scratch& ScratchOfThisThread() {
    static thread_local Scratch s;
    return s;
}
} // namespace

// Text with no strong character, such as "123" or an empty string, has a neutral direction and
// gives false.
bool ReadsRightToLeft(std::string_view text) {
    Scratch& w = ScratchOfThisThread();
    w.Read(text);
    return FRIBIDI_IS_RTL(
        fribidi_get_par_direction(w.types.data(), FriBidiStrIndex(w.types.size())));
}

Line Shape(const FontChain& fonts, std::string_view text, bool bold) {
    Line line;
    ShapeInto(fonts, text, bold, line);
    return line;
}

void ShapeInto(const FontChain& fonts, std::string_view text, bool bold, Line& line) {
    // Reset before the early return below, so an empty text or an unloaded chain leaves an empty
    // line of width 0 and not the previous text's glyphs.
    line.glyphs.clear();
    line.width = 0.f;
    line.rtl = false;
    Scratch& w = ScratchOfThisThread();
    w.Read(text);
    const std::vector<Char>& cs = w.cs;
    if (cs.empty() || !fonts.loaded()) return;

    std::vector<FriBidiChar>& u = w.u;
    std::vector<FriBidiCharType>& types = w.types;
    std::vector<FriBidiBracketType>& brackets = w.brackets;
    std::vector<FriBidiLevel>& levels = w.levels;
    brackets.resize(cs.size());
    levels.assign(cs.size(), 0);
    fribidi_get_bracket_types(u.data(), FriBidiStrIndex(u.size()), types.data(), brackets.data());
    // Neutral on entry lets FriBidi take the base direction from the text; it writes the resolved
    // direction back here for line.rtl.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero means failure; the text is then laid out as a single left-to-right level.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                             FriBidiStrIndex(u.size()), &base, levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));
    line.rtl = FRIBIDI_IS_RTL(base);

    std::vector<int>& fontOf = w.fontOf;
    std::vector<hb_script_t>& scriptOf = w.scriptOf;
    FontsOf(fonts, text, cs, bold, fontOf);
    ScriptsOf(cs, scriptOf);
    std::vector<Run>& runs = w.runs;
    runs.clear();
    // Ranges are half open. "ab " followed by two Hebrew letters gives [0,3) and [3,5) when one
    // font covers it all: the space takes the Latin script and the base level.
    for (size_t i = 0; i < cs.size(); ++i) {
        if (runs.empty() || runs.back().font != fontOf[i] || runs.back().script != scriptOf[i] ||
            runs.back().level != levels[i])
            runs.push_back({i, i, fontOf[i], scriptOf[i], levels[i]});
        runs.back().end = i + 1;
    }
    ReorderRuns(runs);

    hb_buffer_t* buf = w.buffer;
    float pen = 0.f;
    for (const Run& r : runs) {
        const FontHandles& h = FontAccess::Handles(fonts, r.font, bold);
        // A run whose font has no shaper adds neither glyphs nor width.
        if (!h.shaper) continue;
        hb_buffer_clear_contents(buf);
        uint32_t from = cs[r.begin].offset;
        uint32_t to = r.end < cs.size() ? cs[r.end].offset : uint32_t(text.size());
        // The whole text is passed with the run's byte range, so HarfBuzz sees the neighbouring
        // letters when it picks joining forms, and clusters count from the start of the text, as
        // CaretX expects.
        hb_buffer_add_utf8(buf, text.data(), int(text.size()), from, int(to - from));
        hb_buffer_set_direction(buf, r.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, r.script);
        hb_buffer_set_language(buf, hb_language_get_default());
        hb_shape(h.shaper, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        for (unsigned g = 0; g < n; ++g) {
            Glyph out;
            out.font = r.font;
            // After shaping, this field holds a glyph index and no longer a code point.
            out.index = info[g].codepoint;
            out.cluster = info[g].cluster;
            out.rtl = r.level % 2;
            out.x = pen;
            out.dx = float(pos[g].x_offset) * h.scale;
            out.dy = float(pos[g].y_offset) * h.scale;
            out.advance = float(pos[g].x_advance) * h.scale;
            pen += out.advance;
            line.glyphs.push_back(out);
        }
    }
    hb_buffer_clear_contents(buf);
    line.width = pen;
}

// The leading edge of a character is its left side, or its right side in a right-to-left run. Two
// Hebrew letters 10 wide sit at x = 10 and x = 0: offset 0 puts the caret at 20, the end of the
// text puts it at 0.
float CaretX(const Line& line, std::string_view text, size_t offset) {
    if (line.glyphs.empty()) return 0.f;
    if (offset >= text.size()) {
        // After the last character in reading order.
        const Glyph* last = &line.glyphs.front();
        for (const Glyph& g : line.glyphs)
            if (g.cluster >= last->cluster) last = &g;
        return last->rtl ? last->x : last->x + last->advance;
    }
    // The glyph of the character at the caret (or the ligature holding it).
    const Glyph* at = nullptr;
    // The greatest cluster not beyond the offset wins, so an offset inside a ligature gives the
    // ligature's leading edge.
    for (const Glyph& g : line.glyphs)
        if (g.cluster <= offset && (!at || g.cluster > at->cluster)) at = &g;
    if (!at) at = &line.glyphs.front();
    return at->rtl ? at->x + at->advance : at->x;
}
} // namespace TextShaper
