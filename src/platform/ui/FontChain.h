#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The UI's fonts, as a fallback chain: a Latin/Cyrillic/Greek font first,
// then fonts for Arabic, Hebrew, Devanagari, Chinese/Japanese/Korean and
// colour emoji (Debian's DejaVu and Noto packages). Each character takes the
// first font that has it, a font made for its script or for emoji ahead of
// the rest. A font missing at run time is skipped with a log line; if none
// loads, text does not show. Regular and bold chains; every font is sized so
// the first one's ascent plus descent is `baseSize` pixels.
class FontChain {
public:
    struct Entry {
        std::string regular, bold;        // file paths; bold may repeat regular
        std::vector<std::string> scripts; // ISO 15924 tags it is made for ("Arab")
        bool emoji = false;               // made for emoji
    };
    // The Debian fonts under `fontRoot` (/usr/share/fonts).
    static std::vector<Entry> DebianChain(const std::string& fontRoot);
    // A phone's system fonts under `fontRoot` (/system/fonts on Android).
    static std::vector<Entry> AndroidChain(const std::string& fontRoot);

    FontChain(const std::vector<Entry>& entries, float baseSize);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    bool loaded() const;
    int count(bool bold) const;
    // The font for one character: its script's or emoji font if it has the
    // character, else the first that has it; -1 when none has it. `asEmoji`
    // asks for the emoji font first (a character followed by U+FE0F).
    int FontFor(uint32_t codepoint, bool bold, bool asEmoji = false) const;
    bool Has(int font, bool bold, uint32_t codepoint) const;
    bool IsColor(int font, bool bold) const;
    const std::string& PathOf(int font, bool bold) const;
    float ascent(bool bold) const;
    float lineHeight(bool bold) const;
    float baseSize() const { return baseSize_; }

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    float baseSize_;
};
