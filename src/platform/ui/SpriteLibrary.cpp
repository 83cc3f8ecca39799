/*
 * Turns a picture name into a glyph and an optional coloured disc. The symbol table is tried
 * first, then the two numbered prefixes, then the name's first byte in upper case. The result
 * depends on the name alone, so a given name looks the same each time.
 */
#include "platform/ui/SpriteLibrary.h"
#include <cctype>
#include <unordered_map>

namespace SpriteLibrary {
SpriteLook Find(const std::string& name) {
    static const std::unordered_map<std::string, uint32_t> symbols = {
        {"home", 0x2302},     {"star", 0x2605},    {"star_empty", 0x2606}, {"settings", 0x2699},
        {"gear", 0x2699},     {"music", 0x266B},   {"sound", 0x266A},      {"play", 0x25B6},
        {"next", 0x25B6},     {"back", 0x25C0},    {"pause", 0x275A},      {"close", 0x2715},
        {"check", 0x2713},    {"lock", 0x26BF},    {"coin", 0x25CF},       {"video", 0x25BA},
        {"gift", 0x2740},     {"restart", 0x21BB}, {"left", 0x2190},       {"right", 0x2192},
        {"up", 0x2191},       {"down", 0x2193},    {"horn", 0x266C},       {"radio", 0x266B},
        {"camera", 0x25A3},   {"fuel", 0x26FD},    {"warning", 0x26A0},    {"heart", 0x2665},
        {"seatbelt", 0x2726}, {"engine", 0x26A1},  {"light", 0x2600},      {"map", 0x2316},
        {"person", 0x263A},   {"exit", 0x2716},    {"info", 0x2139},       {"share", 0x21AA},
    };
    SpriteLook look;
    if (auto it = symbols.find(name); it != symbols.end()) {
        look.glyph = it->second;
        return look;
    }
    // Avatars and logos: a disc of a colour per index with a face or a letter.
    static const Color palette[] = {
        Color::Hex(0xe57373), Color::Hex(0x64b5f6), Color::Hex(0x81c784), Color::Hex(0xffb74d),
        Color::Hex(0xba68c8), Color::Hex(0x4db6ac), Color::Hex(0xf06292), Color::Hex(0x90a4ae)};
    for (const char* prefix : {"avatar", "logo"}) {
        std::string p = prefix;
        // The search is allowed to match at position 0 only, which makes it a prefix test.
        if (name.rfind(p, 0) == 0) {
            // A suffix without digits reads as 0. The index wraps separately for colour and
            // letter: "logo27" takes palette entry 27 % 8 = 3 and the letter 27 % 26 = 1, "B".
            int index = std::atoi(name.c_str() + p.size());
            look.disc = true;
            look.discColor = palette[size_t(std::abs(index)) % 8];
            look.glyph = p == "avatar" ? 0x263A : uint32_t('A' + std::abs(index) % 26);
            look.glyphScale = 0.6f;
            return look;
        }
    }
    // The cast matters because toupper is undefined for negative char values. An empty name keeps
    // glyph 0, which draws nothing.
    if (!name.empty()) look.glyph = uint32_t(std::toupper(static_cast<unsigned char>(name[0])));
    return look;
}
} // namespace SpriteLibrary
