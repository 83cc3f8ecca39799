/*
 * Turns font glyphs into pixels on two square sheets: one-byte distance fields for outlines and
 * RGBA for colour glyphs. GlyphOf looks a glyph up by weight, font and index, rasterises it on a
 * miss, and remembers failures as well as successes. A new outline first gets a quick field made
 * from its coverage; RefineGlyphs later writes FreeType's own field over it, a few glyphs per
 * call. Each sheet has a version number that rises when glyphs are added, so a user of the sheet
 * can tell its copy is stale.
 */
#include "platform/ui/GlyphAtlas.h"
#include "platform/core/Log.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/FontAccess.h"
#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#ifndef BUSGAME_FONT_ROOT
#define BUSGAME_FONT_ROOT "/usr/share/fonts"
#endif

namespace {
std::vector<FontChain::Entry> SystemFonts() {
#ifdef __ANDROID__
    return FontChain::AndroidChain("/system/fonts");
#else
    return FontChain::DebianChain(BUSGAME_FONT_ROOT);
#endif
}
} // namespace

namespace {
// Refine gives FreeType the same spread; with a different one the boxes would not match and the
// quick fields would stay.
constexpr int kSpread = 6;     // pixels of distance each side of an outline's edge
constexpr int kOversample = 3; // the outline's coverage is drawn this much finer
} // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    // Made after the atlas and so destroyed before it: the handler cannot run on a dead atlas.
    static AppLifecycleSubscription lowMemory([](AppEvent e) {
        if (e == AppEvent::LowMemory) atlas.DropGlyphs();
    });
    return atlas;
}

GlyphAtlas::GlyphAtlas()
    : fonts_(std::make_unique<FontChain>(SystemFonts(), kBaseSize)),
      pixels_(size_t(kStartSize) * kStartSize, 0) {
    ReadyPool();
}

// Room for the glyphs of the largest atlas's first fill, made and handed back
// to the pool once.
void GlyphAtlas::ReadyPool() {
    constexpr uint32_t kGlyphs = 1024, kFailed = 64;
    // The changing index gives each placeholder its own key; repeated keys would add no entries.
    for (uint32_t i = 0; i < kGlyphs; ++i) glyphs_.emplace(Key{false, -1, i}, Glyph{});
    for (uint32_t i = 0; i < kFailed; ++i) failed_.emplace(Key{false, -1, i}, true);
    glyphs_.clear();
    failed_.clear();
    rough_.reserve(kGlyphs);
}

// Glyph pointers handed out earlier are dead after this, so callers must look their glyphs up
// again.
void GlyphAtlas::DropGlyphs() {
    glyphs_.clear();
    failed_.clear();
    rough_.clear();
    nextRough_ = 0;
    size_ = kStartSize;
    pixels_.assign(size_t(size_) * size_t(size_), 0);
    // Assigning a smaller size keeps the old buffer, so without this request a grown sheet would
    // free nothing.
    pixels_.shrink_to_fit();
    // An empty colour sheet tells RasterColor to allocate it again for the next colour glyph.
    color_ = {};
    shelf_ = colorShelf_ = Shelf{};
    ++version_;
    ++colorVersion_;
    warnedFull_ = false;
}

// Doubles the sheet up to kSize. Rows are copied one by one because the row length changes: pixel
// (1, 2) moves from index 9 to 17 when 4 becomes 8. Its coordinates stay the same, so stored glyph
// boxes and the shelf remain valid.
bool GlyphAtlas::Grow() {
    if (size_ >= kSize) return false;
    const int old = size_;
    size_ *= 2;
    std::vector<uint8_t> grown(size_t(size_) * size_t(size_), 0);
    for (int r = 0; r < old; ++r)
        std::copy_n(&pixels_[size_t(r) * size_t(old)], old, &grown[size_t(r) * size_t(size_)]);
    pixels_.swap(grown);
    ++version_;
    return true;
}

// Fills rows from left to right with a one-pixel gap. In a sheet of 64 with x at 50, a width of 20
// needs 71, so a new row starts below the tallest glyph of the current one.
bool GlyphAtlas::Place(Shelf& s, int size, int w, int h, int* x, int* y) {
    if (s.x + w + 1 > size) {
        s.x = 1;
        s.y += s.h + 1;
        s.h = 0;
    }
    // Checked after the wrap, since a new row cannot help a glyph wider than the sheet less its
    // two borders.
    if (s.y + h + 1 > size || w + 2 > size) return false;
    *x = s.x;
    *y = s.y;
    s.x += w + 1;
    s.h = std::max(s.h, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t cp, bool bold) {
    int font = fonts_->FontFor(cp, bold);
    if (font < 0) return nullptr;
    // FontFor returns an index only for a font that has opened and holds the character, so the
    // face is not null.
    FT_Face face = FontAccess::Handles(*fonts_, font, bold).face;
    return GlyphOf(font, FT_Get_Char_Index(face, cp), bold);
}

const GlyphAtlas::Glyph* GlyphAtlas::GlyphOf(int font, uint32_t index, bool bold) {
    auto key = std::make_tuple(bold, font, index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Keeps a glyph that cannot be drawn from being rasterised on every request. One refused for
    // lack of room also stays refused until DropGlyphs.
    if (failed_.count(key)) return nullptr;
    Glyph g{};
    bool ok = fonts_->IsColor(font, bold) ? RasterColor(font, index, bold, &g)
                                          : RasterOutline(font, index, bold, &g);
    if (!ok) {
        failed_[key] = true;
        return nullptr;
    }
    // Blank glyphs have no pixels and colour glyphs no distance field, so neither is queued.
    if (!g.empty && !g.color) rough_.push_back(key);
    return &glyphs_.emplace(key, g).first->second;
}

// Returns how many are still waiting: ten queued glyphs at four per call give 6, 2 and 0. A glyph
// that fails to refine uses up its turn too and is not queued again.
size_t GlyphAtlas::RefineGlyphs(int count) {
    for (; count > 0 && nextRough_ < rough_.size(); --count)
        if (Refine(rough_[nextRough_++])) ++version_;
    if (nextRough_ == rough_.size()) {
        rough_.clear();
        nextRough_ = 0;
    }
    return rough_.size() - nextRough_;
}

// The exact field has the quick one's box (both grow the outline's whole
// pixel box by the spread); a glyph whose box differs keeps the quick one.
bool GlyphAtlas::Refine(const Key& key) {
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) return false;
    const auto [bold, font, index] = key;
    Glyph& g = it->second;
    FT_Face face = FontAccess::Handles(*fonts_, font, bold).face;
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return false;
    FT_Int spread = kSpread;
    FT_Property_Set(face->glyph->library, "sdf", "spread", &spread);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    const int w = int(g.u1 - g.u0), h = int(g.v1 - g.v0);
    // The pitch test also turns away bottom-up bitmaps, whose pitch is negative. The float
    // comparisons are exact because both sides hold whole pixels.
    if (int(b.width) != w || int(b.rows) != h || b.pitch < w ||
        float(face->glyph->bitmap_left) != g.x0 || float(face->glyph->bitmap_top) != g.y1)
        return false;
    // Written over the glyph's own rectangle, so its box and pointers to it stay valid.
    for (int r = 0; r < h; ++r)
        std::copy_n(b.buffer + r * b.pitch, w,
                    &pixels_[size_t(int(g.v0) + r) * size_t(size_) + size_t(g.u0)]);
    return true;
}

bool GlyphAtlas::RasterOutline(int font, uint32_t index, bool bold, Glyph* g) {
    FT_Face face = FontAccess::Handles(*fonts_, font, bold).face;
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return false;
    // A space, for example, has no points. It succeeds as empty, so it is cached and not marked as
    // failed.
    if (face->glyph->outline.n_points == 0) {
        g->empty = true;
        return true;
    }
    // The outline drawn kOversample times finer, its box on whole pixels.
    FT_Outline* outline = &face->glyph->outline;
    FT_BBox box;
    // The control box takes in the curves' control points, so it may be larger than the ink but
    // does not cut it.
    FT_Outline_Get_CBox(outline, &box);
    const int x0 = int(box.xMin >> 6), y0 = int(box.yMin >> 6); // 26.6 fixed point, floor
    const int x1 = int((box.xMax + 63) >> 6), y1 = int((box.yMax + 63) >> 6); // ceiling
    if (x1 <= x0 || y1 <= y0) {
        g->empty = true;
        return true;
    }
    // Edges of -70 and 500 in 1/64 pixel become -2 and 8: 10 pixels wide, 30 when oversampled, and
    // 22 on the sheet with the spread.
    const int fw = (x1 - x0) * kOversample, fh = (y1 - y0) * kOversample;
    // Moves the box's lower left corner to the origin. It comes before the scaling, which would
    // otherwise enlarge the offset as well.
    FT_Outline_Translate(outline, -x0 * 64, -y0 * 64);
    FT_Matrix fine{kOversample * 0x10000, 0, 0, kOversample * 0x10000};
    FT_Outline_Transform(outline, &fine);
    coverage_.assign(size_t(fw) * size_t(fh), 0);
    FT_Bitmap target{};
    target.width = unsigned(fw);
    target.rows = unsigned(fh);
    // A positive pitch makes FreeType write the top row first, the row order the sheet uses.
    target.pitch = fw;
    target.buffer = coverage_.data();
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    target.num_grays = 256;
    if (FT_Outline_Get_Bitmap(face->glyph->library, outline, &target) != 0) return false;
    distance_.FromCoverage(coverage_.data(), fw, fh, fw, kOversample, kSpread, &field_);
    int w = x1 - x0 + 2 * kSpread, h = y1 - y0 + 2 * kSpread, x = 0, y = 0;
    bool placed = Place(shelf_, size_, w, h, &x, &y);
    while (!placed && Grow()) placed = Place(shelf_, size_, w, h, &x, &y);
    if (!placed) {
        if (!warnedFull_) Log::Warning("glyph atlas is full; some characters will not show");
        // RasterColor shares this flag, so after one sheet has warned the other stays quiet until
        // DropGlyphs.
        warnedFull_ = true;
        return false;
    }
    for (int r = 0; r < h; ++r)
        std::copy_n(&field_[size_t(r) * size_t(w)], w,
                    &pixels_[size_t(y + r) * size_t(size_) + size_t(x)]);
    // Glyph positions grow upward while sheet rows run downward, so the first row belongs to the
    // top edge.
    const float left = float(x0 - kSpread), top = float(y1 + kSpread);
    *g = {float(x),       float(y),        float(x + w), float(y + h), left,
          top - float(h), left + float(w), top,          false,        false};
    ++version_;
    return true;
}

bool GlyphAtlas::RasterColor(int font, uint32_t index, bool bold, Glyph* g) {
    const FontHandles& fh = FontAccess::Handles(*fonts_, font, bold);
    FT_Face face = fh.face;
    if (!face || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    // A bitmap with no area is a blank glyph and succeeds; one with pixels in another format
    // fails.
    if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0) {
        g->empty = b.width == 0 || b.rows == 0;
        return g->empty;
    }
    // The strike is drawn at its own size: shrink it to the base size with a
    // box filter, premultiplied BGRA in, straight RGBA out.
    float k = fh.scale * 64.f;
    // If k is 0.25, a bitmap 136 wide becomes 34. The minimum of 1 keeps a tiny glyph from
    // vanishing.
    int w = std::max(1, int(std::lround(float(b.width) * k)));
    int h = std::max(1, int(std::lround(float(b.rows) * k)));
    int x = 0, y = 0;
    if (color_.empty()) color_.assign(size_t(kColorSize) * kColorSize * 4, 0);
    // This sheet has a fixed size, so a full one refuses the glyph instead of growing.
    if (!Place(colorShelf_, kColorSize, w, h, &x, &y)) {
        if (!warnedFull_) Log::Warning("emoji atlas is full; some emoji will not show");
        warnedFull_ = true;
        return false;
    }
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Shrinking 10 columns to 4, column 1 averages source columns 2 to 4. The sx0 + 1
            // keeps at least one source pixel, so n is not zero.
            int sx0 = c * int(b.width) / w, sx1 = std::max(sx0 + 1, (c + 1) * int(b.width) / w);
            int sy0 = r * int(b.rows) / h, sy1 = std::max(sy0 + 1, (r + 1) * int(b.rows) / h);
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const unsigned char* p = b.buffer + sy * b.pitch + sx * 4;
                    for (int i = 0; i < 4; ++i) sum[i] += float(p[i]);
                }
            float a = sum[3] / float(n);
            uint8_t* o = &color_[(size_t(y + r) * kColorSize + size_t(x + c)) * 4];
            // Half opaque red and half clear average to red 127.5 and alpha 127.5; the factor 2
            // restores red to 255, so edges do not darken.
            float un = a > 0.f ? 255.f / a : 0.f; // un-premultiply
            o[0] = uint8_t(std::min(255.f, sum[2] / float(n) * un));
            o[1] = uint8_t(std::min(255.f, sum[1] / float(n) * un));
            o[2] = uint8_t(std::min(255.f, sum[0] / float(n) * un));
            o[3] = uint8_t(a);
        }
    float left = float(face->glyph->bitmap_left) * k, top = float(face->glyph->bitmap_top) * k;
    *g = {float(x),       float(y),        float(x + w), float(y + h), left,
          top - float(h), left + float(w), top,          false,        true};
    // Counted apart from version_, so a new emoji does not mark the outline sheet as changed.
    ++colorVersion_;
    return true;
}
