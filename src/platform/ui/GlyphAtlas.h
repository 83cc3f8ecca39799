#pragma once
#include "platform/ui/FontChain.h"
#include "platform/ui/GlyphDistance.h"
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <tuple>
#include <vector>

// The glyph textures of the UI fonts, filled on demand: one of signed
// distances for outline fonts, so any text size draws sharp from it, and one
// of colour pictures for colour emoji. Metrics are in pixels of the base
// size; scale them by size / baseSize. The distance texture starts small and
// doubles when full, up to kSize; the colour one exists from the first emoji
// on. A low-memory event empties both; the glyphs come back as they are drawn.
class GlyphAtlas {
public:
    struct Glyph {
        float u0, v0, u1, v1; // atlas pixels (v down): they stay put when the atlas grows
        float x0, y0, x1, y1; // box relative to the pen, y up, base pixels
        bool empty;           // spaces: nothing to draw
        bool color;           // in the colour atlas
    };
    static constexpr float kBaseSize = 40.f;
    static constexpr int kStartSize = 512; // distance atlas, one channel (about 200 glyphs)
    static constexpr int kSize = 2048;     // its largest
    static constexpr int kColorSize = 512; // colour atlas, RGBA (about 100 emoji)

    static GlyphAtlas& Get();
    bool loaded() const { return fonts_->loaded(); }
    const FontChain& fonts() const { return *fonts_; }
    // A glyph of a font of the chain; null when it cannot be drawn.
    const Glyph* GlyphOf(int font, uint32_t index, bool bold);
    // The glyph for one character, from the first font that has it.
    const Glyph* Find(uint32_t codepoint, bool bold);
    float ascent(bool bold) const { return fonts_->ascent(bold); }
    float lineHeight(bool bold) const { return fonts_->lineHeight(bold); }

    // `version` changes when glyphs were added or dropped; the distance atlas
    // is size() x size() pixels, the colour one kColorSize square or empty.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int size() const { return size_; }
    uint64_t version() const { return version_; }
    const std::vector<uint8_t>& colorPixels() const { return color_; }
    uint64_t colorVersion() const { return colorVersion_; }
    // Forgets every glyph (low memory); they are drawn again when needed.
    void DropGlyphs();
    // A new outline glyph comes from its quick distance field (a quarter
    // pixel from exact); this redraws up to `count` of them, oldest first,
    // from the exact distance to their outline (about a millisecond each).
    // The front end calls it after showing each frame. Returns how many wait.
    size_t RefineGlyphs(int count);

private:
    using Key = std::tuple<bool, int, uint32_t>;
    GlyphAtlas();
    struct Shelf {
        int x = 1, y = 1, h = 0;
    };
    // Reserves a w x h box; false when the atlas is full.
    static bool Place(Shelf& s, int size, int w, int h, int* x, int* y);
    bool RasterOutline(int font, uint32_t index, bool bold, Glyph* g);
    bool RasterColor(int font, uint32_t index, bool bold, Glyph* g);
    bool Grow(); // doubles the distance atlas; false at kSize
    bool Refine(const Key& key);
    void ReadyPool();
    std::unique_ptr<FontChain> fonts_;
    // The glyph tables' nodes come from a pool made ready up front (and
    // kept when glyphs are dropped): a glyph first seen in a drawn frame,
    // a new digit of a counter, costs no heap allocation.
    std::pmr::unsynchronized_pool_resource nodes_;
    std::pmr::map<Key, Glyph> glyphs_{&nodes_};
    std::pmr::map<Key, bool> failed_{&nodes_};
    std::vector<uint8_t> pixels_, color_;
    GlyphDistance distance_;
    std::vector<uint8_t> coverage_, field_; // one glyph's, reused
    std::vector<Key> rough_;                // drawn quickly, to refine
    size_t nextRough_ = 0;
    Shelf shelf_, colorShelf_;
    int size_ = kStartSize;
    uint64_t version_ = 1, colorVersion_ = 1;
    bool warnedFull_ = false;
};
