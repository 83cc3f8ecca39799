#include "platform/ui/TextLayout.h"
#include "platform/ui/GlyphAtlas.h"

namespace TextLayout {

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        if (len > 1 && i + size_t(len) > s.size()) len = 1, cp = 0xFFFD;
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

namespace {
struct Line {
    size_t begin, end; // codepoint range
    float width;
};

float Advance(GlyphAtlas& a, uint32_t cp, uint32_t next, bool bold, float k) {
    const GlyphAtlas::Glyph* g = a.Find(cp, bold);
    if (!g) g = a.Find('?', bold);
    float adv = g ? g->advance : 0.f;
    if (next) adv += a.Kern(cp, next, bold);
    return adv * k;
}

std::vector<Line> BreakLines(const std::vector<uint32_t>& cps, float maxWidth, float k, bool bold,
                             bool wrap) {
    GlyphAtlas& a = GlyphAtlas::Get();
    std::vector<Line> lines;
    size_t start = 0, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        uint32_t cp = cps[i];
        if (cp == '\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        float adv = Advance(a, cp, i + 1 < cps.size() ? cps[i + 1] : 0, bold, k);
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        if (wrap && width + adv > maxWidth + 0.5f && i > start) {
            if (lastSpace != std::string::npos && lastSpace > start) {
                lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
                // Re-measure the carried-over word.
                width = 0;
                for (size_t j = start; j < i; ++j) width += Advance(a, cps[j], cps[j + 1], bold, k);
            } else {
                lines.push_back({start, i, width});
                start = i;
                width = 0;
            }
            lastSpace = std::string::npos;
        }
        width += adv;
    }
    lines.push_back({start, cps.size(), width});
    return lines;
}
} // namespace

Result Layout(const std::string& utf8, const UiRect& rect, float px, TextAnchor align, bool bold,
              bool wrap) {
    Result r;
    GlyphAtlas& a = GlyphAtlas::Get();
    if (!a.loaded() || px <= 0.f) return r;
    float k = px / GlyphAtlas::kBaseSize;
    std::vector<uint32_t> cps = DecodeUtf8(utf8);
    std::vector<Line> lines = BreakLines(cps, rect.w, k, bold, wrap);
    float lineH = a.lineHeight(bold) * k, asc = a.ascent(bold) * k;
    float blockH = lineH * float(lines.size());
    int col = int(align) % 3, row = int(align) / 3; // 0 left/upper .. 2 right/lower
    float top = row == 0   ? rect.y + rect.h
                : row == 1 ? rect.y + (rect.h + blockH) * 0.5f
                           : rect.y + blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        r.size.x = std::max(r.size.x, l.width);
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.w - l.width) * 0.5f
                             : rect.x + rect.w - l.width;
        float baseline = top - asc - lineH * float(li);
        for (size_t i = l.begin; i < l.end; ++i) {
            const GlyphAtlas::Glyph* g = a.Find(cps[i], bold);
            if (!g) g = a.Find('?', bold);
            if (g && !g->empty)
                r.quads.push_back({{x + g->x0 * k, baseline + g->y0 * k, (g->x1 - g->x0) * k,
                                    (g->y1 - g->y0) * k},
                                   g->u0,
                                   g->v0,
                                   g->u1,
                                   g->v1});
            x += Advance(a, cps[i], i + 1 < l.end ? cps[i + 1] : 0, bold, k);
        }
        r.caretX = x;
        r.caretY = baseline;
    }
    r.size.y = blockH;
    return r;
}

Vector2 Measure(const std::string& utf8, float px, bool bold) {
    UiRect huge{0, 0, 1e9f, 1e9f};
    return Layout(utf8, huge, px, TextAnchor::UpperLeft, bold, false).size;
}

} // namespace TextLayout
