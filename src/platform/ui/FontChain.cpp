#include "platform/ui/FontChain.h"
#include "platform/core/Log.h"
#include "platform/ui/FontAccess.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <atomic>
#include <hb-ft.h>
#include <hb.h>
#include <mutex>

namespace {
struct Font : FontHandles {
    std::string path, fallbackPath; // the bold file, then the regular one
    std::vector<hb_script_t> scripts;
    bool emoji = false;
    // A fallback font is opened the first time a character asks for it.
    std::atomic<int> state{0}; // 0 not tried, 1 open, -1 missing or bad
};

// Characters shown as emoji by default (symbols such as U+263A stay text
// unless followed by the emoji selector U+FE0F).
bool IsEmoji(uint32_t cp) {
    // The joiner U+200D, the selector U+FE0F and the tag characters count as emoji so that they
    // are looked up in the same font as the pictures they combine.
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || cp == 0x200D || cp == 0xFE0F ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}
} // namespace

struct FontChain::Impl {
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<Font>> fonts[2]; // the first opened at once, the rest on demand
    float ascent[2] = {0, 0}, lineHeight[2] = {0, 0};
    float emPixels[2] = {0, 0}, baseSize = 0;
    std::mutex opening;

    ~Impl() {
        for (auto& chain : fonts)
            for (auto& f : chain) {
                if (f->shaper) hb_font_destroy(f->shaper);
                if (f->face) FT_Done_Face(f->face);
            }
        if (library) FT_Done_FreeType(library);
    }

    // Opens one font; false (and nothing kept) when the file is missing or bad.
    bool Open(Font& f, const std::string& path, float& emPixels, float baseSize) {
        int index = 0;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) return false;
        // Descender is negative, so the subtraction adds the two heights. With 1000 units per em,
        // ascender 900, descender -300 and base size 40, the em is 40 * 1000 / 1200 = 33.3 pixels.
        if (FT_IS_SCALABLE(face)) {
            // The first font fixes the em: its ascent plus descent is the base size.
            if (emPixels <= 0.f)
                emPixels =
                    baseSize * float(face->units_per_EM) / float(face->ascender - face->descender);
            // Sizes are in 1/64 point, and at 72 dpi one point is one pixel.
            FT_Set_Char_Size(face, 0, FT_F26Dot6(emPixels * 64.f), 72, 72);
            f.scale = 1.f / 64.f;
        } else if (face->num_fixed_sizes > 0) {
            // A bitmap font (colour emoji): its one strike, scaled to the em.
            FT_Select_Size(face, 0);
            // A strike of 100 pixels with an em of 40 gives a scale of 0.4 / 64. Without an
            // earlier scalable font the base size stands in for the em.
            float strike = float(face->size->metrics.y_ppem);
            float em = emPixels > 0.f ? emPixels : baseSize;
            f.scale = em / std::max(strike, 1.f) / 64.f;
        } else {
            FT_Done_Face(face);
            return false;
        }
        f.face = face;
        // Comes after the sizing above, because the shaper takes its scale from the face's current
        // size when it is created.
        f.shaper = hb_ft_font_create_referenced(face);
        f.color = FT_HAS_COLOR(face);
        f.path = path;
        return true;
    }

    // Opens a font of the chain the first time it is needed; false when its
    // files are missing or bad (said once in the log).
    bool Ready(bool bold, int font) {
        auto& chain = fonts[bold];
        if (font < 0 || font >= int(chain.size())) return false;
        Font& f = *chain[size_t(font)];
        if (int s = f.state.load(std::memory_order_acquire); s != 0) return s > 0;
        std::lock_guard lock(opening);
        if (int s = f.state.load(std::memory_order_relaxed); s != 0) return s > 0;
        const std::string wanted = f.path;
        bool ok = Open(f, wanted, emPixels[bold], baseSize);
        if (!ok && !f.fallbackPath.empty()) ok = Open(f, f.fallbackPath, emPixels[bold], baseSize);
        if (!ok) Log::Warning("font " + wanted + " is missing; its characters fall back");
        f.state.store(ok ? 1 : -1, std::memory_order_release);
        return ok;
    }
};

std::vector<FontChain::Entry> FontChain::DebianChain(const std::string& root) {
    const std::string tt = root + "/truetype/", ot = root + "/opentype/";
    // The general font stands first because it fixes the em and the line metrics. It lists no
    // scripts, so it is reached through FontFor's second pass.
    return {
        {tt + "dejavu/DejaVuSans.ttf", tt + "dejavu/DejaVuSans-Bold.ttf", {}, false},
        {tt + "noto/NotoSansArabic-Regular.ttf", tt + "noto/NotoSansArabic-Bold.ttf", {"Arab"}},
        {tt + "noto/NotoSansHebrew-Regular.ttf", tt + "noto/NotoSansHebrew-Bold.ttf", {"Hebr"}},
        {tt + "noto/NotoSansDevanagari-Regular.ttf",
         tt + "noto/NotoSansDevanagari-Bold.ttf",
         {"Deva"}},
        {ot + "noto/NotoSansCJK-Regular.ttc",
         ot + "noto/NotoSansCJK-Bold.ttc",
         {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
        {tt + "noto/NotoColorEmoji.ttf", tt + "noto/NotoColorEmoji.ttf", {}, true},
    };
}

std::vector<FontChain::Entry> FontChain::AndroidChain(const std::string& root) {
    const std::string d = root + "/";
    // The CJK and emoji entries name one file for both weights, so bold text in them uses the
    // regular shapes.
    return {
        {d + "Roboto-Regular.ttf", d + "Roboto-Bold.ttf", {}, false},
        {d + "NotoNaskhArabic-Regular.ttf", d + "NotoNaskhArabic-Bold.ttf", {"Arab"}},
        {d + "NotoSansHebrew-Regular.ttf", d + "NotoSansHebrew-Bold.ttf", {"Hebr"}},
        {d + "NotoSansDevanagari-Regular.otf", d + "NotoSansDevanagari-Bold.otf", {"Deva"}},
        {d + "NotoSansCJK-Regular.ttc",
         d + "NotoSansCJK-Regular.ttc",
         {"Hani", "Hira", "Kana", "Hang", "Bopo"}},
        {d + "NotoColorEmoji.ttf", d + "NotoColorEmoji.ttf", {}, true},
    };
}

FontChain::FontChain(const std::vector<Entry>& entries, float baseSize)
    : impl_(std::make_unique<Impl>()), baseSize_(baseSize) {
    Impl& m = *impl_;
    m.baseSize = baseSize;
    if (FT_Init_FreeType(&m.library) != 0) {
        Log::Error("the font library does not start; text will not show");
        return;
    }
    for (int bold = 0; bold < 2; ++bold) {
        for (const Entry& e : entries) {
            auto f = std::make_unique<Font>();
            f->path = bold && !e.bold.empty() ? e.bold : e.regular;
            if (f->path != e.regular) f->fallbackPath = e.regular;
            for (const std::string& tag : e.scripts)
                f->scripts.push_back(hb_script_from_string(tag.c_str(), int(tag.size())));
            f->emoji = e.emoji;
            m.fonts[bold].push_back(std::move(f));
        }
        // The first font that opens fixes the size and the line metrics; the
        // ones before it are dropped so it is font 0.
        auto& chain = m.fonts[bold];
        while (!chain.empty() && !m.Ready(bold, 0)) chain.erase(chain.begin());
        if (!chain.empty() && FT_IS_SCALABLE(chain[0]->face)) {
            FT_Face face = chain[0]->face;
            float k = float(face->size->metrics.y_scale) / 65536.f / 64.f; // px per unit
            m.ascent[bold] = float(face->ascender) * k;
            m.lineHeight[bold] = float(face->height) * k;
        }
    }
    if (m.fonts[0].empty()) Log::Error("no UI font could be loaded; text will not show");
}

FontChain::~FontChain() = default;

bool FontChain::loaded() const {
    return !impl_->fonts[0].empty();
}
int FontChain::count(bool bold) const {
    return int(impl_->fonts[bold].size());
}
bool FontChain::Has(int font, bool bold, uint32_t cp) const {
    if (!impl_->Ready(bold, font)) return false;
    return FT_Get_Char_Index(impl_->fonts[bold][size_t(font)]->face, cp) != 0;
}
bool FontChain::IsColor(int font, bool bold) const {
    return FontAccess::Handles(*this, font, bold).color;
}
const std::string& FontChain::PathOf(int font, bool bold) const {
    return impl_->fonts[bold][size_t(font)]->path;
}
float FontChain::ascent(bool bold) const {
    return impl_->ascent[bold];
}
float FontChain::lineHeight(bool bold) const {
    return impl_->lineHeight[bold];
}

int FontChain::FontFor(uint32_t cp, bool bold, bool asEmoji) const {
    const auto& fonts = impl_->fonts[bold];
    hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), cp);
    bool emoji = asEmoji || IsEmoji(cp);
    for (size_t i = 0; i < fonts.size(); ++i) {
        const Font& f = *fonts[i];
        bool made = emoji
                        ? f.emoji
                        : std::find(f.scripts.begin(), f.scripts.end(), script) != f.scripts.end();
        if (made && Has(int(i), bold, cp)) return int(i);
    }
    for (size_t i = 0; i < fonts.size(); ++i)
        if (Has(int(i), bold, cp)) return int(i);
    return -1;
}

const FontHandles& FontAccess::Handles(const FontChain& chain, int font, bool bold) {
    static const FontHandles none;
    if (!chain.impl().Ready(bold, font)) return none;
    return *chain.impl().fonts[bold][size_t(font)];
}
