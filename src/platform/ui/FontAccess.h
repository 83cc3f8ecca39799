#pragma once
// Engine-internal bridge for the text code that works on the font libraries'
// objects directly (shaping, rasterising). Only forward declarations here.
struct FT_FaceRec_;
struct hb_font_t;
class FontChain;

struct FontHandles {
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaper = nullptr;
    // Base pixels per shaper unit (positions come in 1/64 of the font's pixels).
    float scale = 1.f / 64.f;
    bool color = false;
};

namespace FontAccess {
const FontHandles& Handles(const FontChain& chain, int font, bool bold);
}
