#include "platform/ui/TextLayout.h"
#include "platform/core/Time.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/TextShaper.h"
#include <algorithm>
#include <unordered_map>

namespace TextLayout {

namespace {
// The code point at byte `i` of `s` (i < size), its byte length in `len`; a
// sequence cut off by the end reads U+FFFD, one byte long.
uint32_t DecodeAt(std::string_view s, size_t i, size_t& len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    if (len > 1 && i + len > s.size()) {
        len = 1;
        return 0xFFFD;
    }
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return cp;
}
} // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0, len = 0; i < s.size(); i += len) out.push_back(DecodeAt(s, i, len));
    return out;
}

namespace {
// The end is exclusive. Newlines and the spaces trimmed at a wrap lie between one line's end and
// the next line's begin, and belong to neither.
struct Line {
    size_t begin, end; // byte range of the text
};

// Labels repeat frame after frame: their shaped lines are kept by text, with
// the frame each was last asked for. A text not asked for in a second gives
// its entry up as a spare, and a new text (a clock, a speed) takes a spare's
// key and glyph list: laying out changing labels allocates nothing once the
// first second's texts have come and gone (but for a text longer than the
// spare's). A few spares are made with the store, room for the changing
// labels of a screen from the first frame on. Past a screenful or two the
// store starts over.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct ShapedLine {
    TextShaper::Line line;
    uint64_t frame = 0; // last asked for
};
struct ShapedStore {
    using Map = std::unordered_map<std::string, ShapedLine, TextHash, std::equal_to<>>;
    static constexpr size_t kMost = 1024;
    static constexpr uint64_t kStaleFrames = 60;
    static constexpr size_t kFirstSpares = 64, kSpareBytes = 31, kSpareGlyphs = 24;
    Map lines;
    std::vector<Map::node_type> spare;
    uint64_t swept = ~uint64_t(0); // the frame of the last sweep for spares

    ShapedStore() {
        lines.reserve(kMost);
        spare.reserve(kMost);
        for (size_t i = 0; i < kFirstSpares; ++i) {
            std::string key;
            key.reserve(kSpareBytes);
            key.assign(std::to_string(i));
            ShapedLine& made = lines.try_emplace(std::move(key)).first->second;
            made.line.glyphs.reserve(kSpareGlyphs);
        }
        while (!lines.empty()) spare.push_back(lines.extract(lines.begin()));
    }

    // Entries of texts not asked for lately (all when the store is full)
    // become spares; once a frame at most.
    void Sweep(uint64_t frame) {
        const bool full = lines.size() >= kMost;
        if (!full && swept == frame) return;
        swept = frame;
        for (auto it = lines.begin(); it != lines.end();) {
            auto next = std::next(it);
            if (full || it->second.frame + kStaleFrames < frame) spare.push_back(lines.extract(it));
            it = next;
        }
    }
};
const TextShaper::Line& Shaped(const FontChain& fonts, std::string_view text, bool bold) {
    static ShapedStore stores[2];
    ShapedStore& c = stores[bold];
    const uint64_t frame = Time::frameCount;
    if (auto it = c.lines.find(text); it != c.lines.end()) {
        it->second.frame = frame;
        return it->second.line;
    }
    if (c.spare.empty() || c.lines.size() >= ShapedStore::kMost) c.Sweep(frame);
    if (c.spare.empty()) {
        ShapedLine& fresh = c.lines.try_emplace(std::string(text)).first->second;
        fresh.frame = frame;
        fresh.line.glyphs.reserve(text.size()); // one glyph a byte at most, as a rule
        TextShaper::ShapeInto(fonts, text, bold, fresh.line);
        return fresh.line;
    }
    ShapedStore::Map::node_type node = std::move(c.spare.back());
    c.spare.pop_back();
    node.key().assign(text);
    node.mapped().frame = frame;
    node.mapped().line.glyphs.reserve(text.size());
    TextShaper::ShapeInto(fonts, text, bold, node.mapped().line);
    return c.lines.insert(std::move(node)).position->second.line;
}

uint32_t FirstCodepoint(std::string_view s) {
    size_t len = 0;
    return s.empty() ? 0 : DecodeAt(s, 0, len);
}

// Chinese, Japanese and Korean text (and emoji) may break between any two
// characters; other scripts break at spaces.
bool BreaksAround(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Splits one paragraph (no "\n") into lines no wider than `maxWidth` base
// pixels, using the advances of the paragraph shaped whole.
void Wrap(const FontChain& fonts, std::string_view text, size_t base, float maxWidth, bool bold,
          std::vector<Line>& out) {
    const TextShaper::Line& shaped = Shaped(fonts, text, bold);
    if (shaped.width <= maxWidth + 0.5f) {
        out.push_back({base, base + text.size()});
        return;
    }
    // The advances by cluster start, in text order (a list kept for the
    // next wrap, so wrapping allocates only for a longer paragraph).
    static thread_local std::vector<std::pair<uint32_t, float>> advanceAt;
    advanceAt.clear();
    for (const auto& g : shaped.glyphs) advanceAt.push_back({g.cluster, g.advance});
    std::sort(advanceAt.begin(), advanceAt.end());
    auto widthOf = [&](size_t from, size_t to) {
        float w = 0;
        auto it = std::lower_bound(advanceAt.begin(), advanceAt.end(),
                                   std::pair<uint32_t, float>{uint32_t(from), -1e30f});
        for (; it != advanceAt.end() && it->first < to; ++it) w += it->second;
        return w;
    };
    size_t start = 0, lastBreak = std::string::npos;
    for (size_t at = 0; at < text.size();) {
        size_t next = Graphemes::Next(text, at);
        uint32_t cp = FirstCodepoint(text.substr(at));
        if (at > start &&
            (BreaksAround(cp) || text[at - 1] == ' ' ||
             BreaksAround(FirstCodepoint(text.substr(Graphemes::Previous(text, at))))))
            lastBreak = at;
        if (at > start && cp != ' ' && widthOf(start, next) > maxWidth + 0.5f) {
            size_t cut = lastBreak != std::string::npos && lastBreak > start ? lastBreak : at;
            size_t end = cut;
            while (end > start && text[end - 1] == ' ') --end; // spaces end the line unseen
            out.push_back({base + start, base + end});
            start = cut;
            lastBreak = std::string::npos;
        }
        at = next;
    }
    out.push_back({base + start, base + text.size()});
}
} // namespace

namespace {
// Lays `utf8` out into `r`, reusing its buffers (and a line list of its own
// thread's), so a caller that keeps `r` lays out without allocating once
// the buffers have grown to the text.
void LayoutInto(Result& r, const std::string& utf8, const UiRect& rect, float px, TextAnchor align,
                bool bold, bool wrap, size_t caretOffset) {
    r.quads.clear();
    r.size = {0, 0};
    r.caretX = r.caretY = 0;
    GlyphAtlas& a = GlyphAtlas::Get();
    if (!a.loaded() || px <= 0.f) return;
    const FontChain& fonts = a.fonts();
    float k = px / GlyphAtlas::kBaseSize;
    static thread_local std::vector<Line> lines;
    lines.clear();
    for (size_t start = 0;;) {
        size_t nl = utf8.find('\n', start);
        size_t end = nl == std::string::npos ? utf8.size() : nl;
        std::string_view para(utf8.data() + start, end - start);
        if (wrap)
            Wrap(fonts, para, start, rect.w / k, bold, lines);
        else
            lines.push_back({start, end});
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    if (caretOffset > utf8.size()) caretOffset = utf8.size();
    float lineH = a.lineHeight(bold) * k, asc = a.ascent(bold) * k;
    float blockH = lineH * float(lines.size());
    int col = int(align) % 3, row = int(align) / 3; // 0 left/upper .. 2 right/lower
    float top = row == 0   ? rect.y + rect.h
                : row == 1 ? rect.y + (rect.h + blockH) * 0.5f
                           : rect.y + blockH;
    bool caretPlaced = false;
    for (size_t li = 0; li < lines.size(); ++li) {
        std::string_view text(utf8.data() + lines[li].begin, lines[li].end - lines[li].begin);
        const TextShaper::Line& line = Shaped(fonts, text, bold);
        float width = line.width * k;
        r.size.x = std::max(r.size.x, width);
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.w - width) * 0.5f
                             : rect.x + rect.w - width;
        float baseline = top - asc - lineH * float(li);
        for (const TextShaper::Glyph& sg : line.glyphs) {
            const GlyphAtlas::Glyph* g = a.GlyphOf(sg.font, sg.index, bold);
            if (!g || g->empty) continue;
            float gx = x + (sg.x + sg.dx + g->x0) * k, gy = baseline + (sg.dy + g->y0) * k;
            r.quads.push_back({{gx, gy, (g->x1 - g->x0) * k, (g->y1 - g->y0) * k},
                               g->u0,
                               g->v0,
                               g->u1,
                               g->v1,
                               g->color});
        }
        // The caret belongs to the line that holds its offset (the end: the last line).
        bool holds = caretOffset >= lines[li].begin &&
                     (caretOffset < lines[li].end || li + 1 == lines.size() ||
                      caretOffset < lines[li + 1].begin);
        if (!caretPlaced && holds) {
            float cx = line.glyphs.empty()
                           ? 0.f
                           : TextShaper::CaretX(line, text, caretOffset - lines[li].begin);
            r.caretX = x + cx * k;
            r.caretY = baseline;
            caretPlaced = true;
        }
    }
    r.size.y = blockH;
}
} // namespace

const Result& Layout(const std::string& utf8, const UiRect& rect, float px, TextAnchor align,
                     bool bold, bool wrap, size_t caretOffset) {
    static thread_local Result kept;
    LayoutInto(kept, utf8, rect, px, align, bold, wrap, caretOffset);
    return kept;
}

Vector2 Measure(const std::string& utf8, float px, bool bold) {
    static thread_local Result scratch;
    UiRect huge{0, 0, 1e9f, 1e9f};
    LayoutInto(scratch, utf8, huge, px, TextAnchor::UpperLeft, bold, false, std::string::npos);
    return scratch.size;
}

} // namespace TextLayout
