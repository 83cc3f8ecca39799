#include "platform/ui/GlyphAtlas.h"
#include "platform/core/Log.h"
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

#ifndef BUSGAME_FONT_DIR
#define BUSGAME_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
constexpr float kDistScale = 128.f / float(kPadding);
} // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : pixels_(size_t(kSize) * kSize, 0) {
    bool regular = Load(fonts_[0], BUSGAME_FONT_DIR "/DejaVuSans.ttf");
    bool bold = Load(fonts_[1], BUSGAME_FONT_DIR "/DejaVuSans-Bold.ttf");
    if (regular && !bold) {
        Log::Warning("bold UI font missing; using the regular one");
        Load(fonts_[1], BUSGAME_FONT_DIR "/DejaVuSans.ttf");
    }
    loaded_ = regular;
    if (!regular)
        Log::Error("UI font " BUSGAME_FONT_DIR "/DejaVuSans.ttf not found; text will not show");
}

bool GlyphAtlas::Load(Font& f, const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    f.data.assign(std::istreambuf_iterator<char>(in), {});
    auto* info = new stbtt_fontinfo;
    if (!stbtt_InitFont(info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
        delete info;
        return false;
    }
    f.info = info;
    f.scale = stbtt_ScaleForPixelHeight(info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    f.ascent = float(asc) * f.scale;
    f.lineHeight = float(asc - desc + gap) * f.scale;
    return true;
}

float GlyphAtlas::Kern(uint32_t a, uint32_t b, bool bold) {
    Font& f = fonts_[bold ? 1 : 0];
    if (!f.info) return 0.f;
    return float(stbtt_GetCodepointKernAdvance(static_cast<stbtt_fontinfo*>(f.info), int(a),
                                               int(b))) *
           f.scale;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t cp, bool bold) {
    Font& f = fonts_[bold ? 1 : 0];
    if (!f.info) return nullptr;
    if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) return &it->second;
    if (f.missing.count(cp)) return nullptr;
    auto* info = static_cast<stbtt_fontinfo*>(f.info);
    int index = stbtt_FindGlyphIndex(info, int(cp));
    if (index == 0 && cp != 0) {
        f.missing[cp] = true;
        return nullptr;
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info, index, &adv, &lsb);
    Glyph g{};
    g.advance = float(adv) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info, f.scale, index, kPadding, kOnEdge, kDistScale, &w,
                                           &h, &xoff, &yoff);
    if (!sdf || w <= 0 || h <= 0) {
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        g.empty = true;
        return &f.glyphs.emplace(cp, g).first->second;
    }
    if (shelfX_ + w + 1 > kSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) {
        stbtt_FreeSDF(sdf, nullptr);
        Log::Warning("glyph atlas is full; some characters will not show");
        f.missing[cp] = true;
        return nullptr;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[size_t(shelfY_ + y) * kSize + size_t(shelfX_ + x)] = sdf[y * w + x];
    stbtt_FreeSDF(sdf, nullptr);
    float inv = 1.f / float(kSize);
    g.u0 = float(shelfX_) * inv;
    g.v0 = float(shelfY_) * inv;
    g.u1 = float(shelfX_ + w) * inv;
    g.v1 = float(shelfY_ + h) * inv;
    g.x0 = float(xoff);
    g.x1 = float(xoff + w);
    g.y1 = -float(yoff);     // top, y up
    g.y0 = -float(yoff + h); // bottom
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    ++version_;
    return &f.glyphs.emplace(cp, g).first->second;
}
