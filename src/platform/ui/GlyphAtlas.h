#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

// One texture of signed-distance glyphs for the regular and bold UI fonts,
// filled on demand, so any text size draws sharp from the same atlas. Metrics
// are in pixels of the base size; scale them by size / baseSize.
class GlyphAtlas {
public:
    struct Glyph {
        float u0, v0, u1, v1; // atlas coordinates (v down)
        float x0, y0, x1, y1; // box relative to the pen, y up, base pixels
        float advance;
        bool empty; // spaces: advance only
    };
    static constexpr float kBaseSize = 40.f;
    static constexpr int kSize = 1024;

    static GlyphAtlas& Get();
    bool loaded() const { return loaded_; }
    // Null when the codepoint has no glyph in the font (or fonts are missing).
    const Glyph* Find(uint32_t codepoint, bool bold);
    float Kern(uint32_t a, uint32_t b, bool bold);
    float ascent(bool bold) const { return fonts_[bold].ascent; }
    float lineHeight(bool bold) const { return fonts_[bold].lineHeight; }

    // The single-channel atlas; `version` changes when glyphs were added.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }

private:
    GlyphAtlas();
    struct Font {
        std::vector<unsigned char> data;
        void* info = nullptr; // stbtt_fontinfo
        float scale = 0, ascent = 0, lineHeight = 0;
        std::unordered_map<uint32_t, Glyph> glyphs;
        std::unordered_map<uint32_t, bool> missing;
    };
    bool Load(Font& f, const char* path);
    Font fonts_[2];
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    uint64_t version_ = 1;
    bool loaded_ = false;
};
