#include "platform/core/Log.h"
#include "platform/ui/FontChain.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextShaper.h"
#include <gtest/gtest.h>

// Shaped runs on the game's Debian font chain: each script comes out in its
// reading order, joined and combined as its readers expect, from the font
// made for it.
namespace {
using TextShaper::Glyph;
using TextShaper::Line;

const FontChain& Fonts() {
    return GlyphAtlas::Get().fonts();
}
Line Shape(const char* s) {
    return TextShaper::Shape(Fonts(), s, false);
}
std::string FontOf(const Glyph& g) {
    return Fonts().PathOf(g.font, false);
}
bool ClustersFall(const Line& l, size_t from, size_t to) {
    for (size_t i = from + 1; i < to; ++i)
        if (l.glyphs[i].cluster > l.glyphs[i - 1].cluster) return false;
    return true;
}
bool ClustersRise(const Line& l, size_t from, size_t to) {
    for (size_t i = from + 1; i < to; ++i)
        if (l.glyphs[i].cluster < l.glyphs[i - 1].cluster) return false;
    return true;
}
} // namespace

TEST(TextShaping, ScriptsComeOutInReadingOrderFromTheirOwnFonts) {
    ASSERT_TRUE(Fonts().loaded());
    struct Case {
        const char* text;
        const char* font; // part of the font file's name
        bool rtl;
    };
    for (Case c : {Case{"שלום", "Hebrew", true},
                   {"مرحبا", "Arabic", true},
                   {"नमस्ते", "Devanagari", false},
                   {"北京", "CJK", false},
                   {"Ünïcödé", "DejaVu", false}}) {
        Line l = Shape(c.text);
        ASSERT_FALSE(l.glyphs.empty()) << c.text;
        EXPECT_EQ(l.rtl, c.rtl) << c.text;
        for (const Glyph& g : l.glyphs) {
            EXPECT_NE(g.index, 0u) << c.text << ": a missing-glyph box";
            EXPECT_NE(FontOf(g).find(c.font), std::string::npos) << c.text << " in " << FontOf(g);
            EXPECT_EQ(g.rtl, c.rtl) << c.text;
        }
        if (c.rtl)
            EXPECT_TRUE(ClustersFall(l, 0, l.glyphs.size()))
                << c.text << ": first letter rightmost";
        else
            EXPECT_TRUE(ClustersRise(l, 0, l.glyphs.size())) << c.text;
        EXPECT_GT(l.width, 0.f);
    }
}

TEST(TextShaping, ArabicLettersJoinAndDevanagariFormsConjuncts) {
    // A letter alone and the same letter starting a word are different glyphs.
    Line alone = Shape("س"), word = Shape("سلم");
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(word.glyphs.size(), 3u);
    EXPECT_NE(word.glyphs.back().index, alone.glyphs[0].index) << "no initial form";
    EXPECT_EQ(word.glyphs.back().cluster, 0u); // the first letter is drawn rightmost
    // Lam and alef become one ligature.
    EXPECT_EQ(Shape("لا").glyphs.size(), 1u);
    // Ka + virama + ssa is one conjunct; the i sign is drawn before (left of) ka.
    EXPECT_EQ(Shape("क्ष").glyphs.size(), 1u);
    Line ki = Shape("कि"), ka = Shape("क");
    ASSERT_EQ(ki.glyphs.size(), 2u);
    EXPECT_NE(ki.glyphs[0].index, ka.glyphs[0].index);
    EXPECT_EQ(ki.glyphs[1].index, ka.glyphs[0].index);
}

TEST(TextShaping, MixedDirectionsAndEmojiSequences) {
    // Latin first: Latin left to right, then the Hebrew word right to left.
    Line mixed = Shape("Bus שלום");
    ASSERT_EQ(mixed.glyphs.size(), 8u);
    EXPECT_FALSE(mixed.rtl);
    EXPECT_TRUE(ClustersRise(mixed, 0, 4));
    EXPECT_TRUE(ClustersFall(mixed, 4, 8));
    // Hebrew first: the paragraph reads right to left, the Latin word sits left.
    Line hebrew = Shape("שלום Bus");
    EXPECT_TRUE(hebrew.rtl);
    EXPECT_EQ(hebrew.glyphs.front().cluster, uint32_t(std::string("שלום ").size()));
    EXPECT_EQ(hebrew.glyphs.back().cluster, 0u);
    // A thumb with a skin tone and a red heart with the emoji selector are one
    // colour glyph each; a text smiley stays in the text font.
    for (const char* e : {"👍🏽", "❤️"}) {
        Line l = Shape(e);
        ASSERT_EQ(l.glyphs.size(), 1u) << e;
        EXPECT_TRUE(Fonts().IsColor(l.glyphs[0].font, false)) << e;
    }
    EXPECT_FALSE(Fonts().IsColor(Shape("☺").glyphs[0].font, false));
}

TEST(TextShaping, TheCaretSitsWhereTheReadingDirectionPutsIt) {
    std::string latin = "abc";
    Line l = Shape(latin.c_str());
    EXPECT_FLOAT_EQ(TextShaper::CaretX(l, latin, 0), 0.f);
    EXPECT_FLOAT_EQ(TextShaper::CaretX(l, latin, 1), l.glyphs[1].x);
    EXPECT_FLOAT_EQ(TextShaper::CaretX(l, latin, 3), l.width);
    std::string hebrew = "שלום";
    Line h = Shape(hebrew.c_str());
    EXPECT_FLOAT_EQ(TextShaper::CaretX(h, hebrew, 0), h.width) << "before the first letter: right";
    EXPECT_FLOAT_EQ(TextShaper::CaretX(h, hebrew, hebrew.size()), 0.f) << "after the last: left";
}

TEST(TextShaping, MissingFontsFallBackAndNoFontsShowNothingWithoutACrash) {
    std::vector<FontChain::Entry> chain = FontChain::DebianChain("/usr/share/fonts");
    chain.insert(chain.begin(), {"/nonexistent/Gone.ttf", "/nonexistent/Gone-Bold.ttf", {"Hebr"}});
    chain.erase(chain.begin() + 3); // and no Hebrew font at all
    FontChain some(chain, 40.f);
    ASSERT_TRUE(some.loaded());
    Line l = TextShaper::Shape(some, "Bus שלום", false);
    EXPECT_EQ(l.glyphs.size(), 8u) << "the Hebrew falls back to a font that has it";
    // A fallback font opens when a character first asks for it.
    chain.insert(chain.begin() + 2, {"/nonexistent/Later.ttf", "", {"Grek"}});
    FontChain later(chain, 40.f);
    Log::StartCapture();
    TextShaper::Shape(later, "Bus", false);
    const size_t beforeGreek = Log::Captured().size();
    TextShaper::Shape(later, "Bus αβγ", false);
    TextShaper::Shape(later, "δ", false);
    const std::vector<std::string> lines = Log::Captured();
    Log::StopCapture();
    EXPECT_EQ(beforeGreek, 0u) << "Latin text opens no fallback";
    ASSERT_EQ(lines.size(), 1u) << "the missing Greek font is tried once";
    EXPECT_NE(lines[0].find("Later.ttf is missing"), std::string::npos) << lines[0];
    FontChain none({{"/nonexistent/A.ttf", "", {}}}, 40.f);
    EXPECT_FALSE(none.loaded());
    EXPECT_TRUE(TextShaper::Shape(none, "Bus", false).glyphs.empty());
}
