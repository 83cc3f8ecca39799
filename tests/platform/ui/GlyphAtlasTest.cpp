#include "platform/ui/GlyphAtlas.h"
#include <gtest/gtest.h>

// The distance atlas grows as glyphs fill it, and the glyphs drawn before
// keep their place and their pixels.
TEST(GlyphAtlas, GrowsWhenFullAndKeepsTheGlyphsItHas) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    ASSERT_TRUE(atlas.loaded());
    const GlyphAtlas::Glyph* a = atlas.Find('A', false);
    ASSERT_TRUE(a && !a->empty);
    const GlyphAtlas::Glyph before = *a;
    auto pixelsOf = [&](const GlyphAtlas::Glyph& g) {
        std::vector<uint8_t> px;
        for (int y = int(g.v0); y < int(g.v1); ++y)
            for (int x = int(g.u0); x < int(g.u1); ++x)
                px.push_back(atlas.pixels()[size_t(y) * size_t(atlas.size()) + size_t(x)]);
        return px;
    };
    const std::vector<uint8_t> aPixels = pixelsOf(before);
    const int startSize = atlas.size();
    uint32_t cp = 0x4E00; // CJK ideographs, each one a new glyph
    while (atlas.size() == startSize && cp < 0x4E00 + 2000)
        ASSERT_NE(atlas.Find(cp++, false), nullptr);
    ASSERT_GT(atlas.size(), startSize) << "the atlas never grew";
    const GlyphAtlas::Glyph* again = atlas.Find('A', false);
    EXPECT_EQ(again->u0, before.u0);
    EXPECT_EQ(again->v1, before.v1);
    EXPECT_EQ(pixelsOf(*again), aPixels);
    EXPECT_NE(atlas.Find(cp, false), nullptr) << "glyphs go on into the grown atlas";
}

// A glyph comes from its quick distance field first and is redrawn in
// place from the exact outline distance: the two agree within a fraction of
// a pixel, so nothing jumps when it is swapped.
TEST(GlyphAtlas, RefinesQuickGlyphsInPlace) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    ASSERT_TRUE(atlas.loaded());
    while (atlas.RefineGlyphs(64) > 0) {
    }
    const GlyphAtlas::Glyph* g = atlas.Find(0x00DF, true); // ß, bold: a curve and a stem
    ASSERT_TRUE(g && !g->empty);
    auto pixels = [&] {
        std::vector<int> px;
        for (int y = int(g->v0); y < int(g->v1); ++y)
            for (int x = int(g->u0); x < int(g->u1); ++x)
                px.push_back(atlas.pixels()[size_t(y) * size_t(atlas.size()) + size_t(x)]);
        return px;
    };
    const std::vector<int> quick = pixels();
    const uint64_t version = atlas.version();
    EXPECT_EQ(atlas.RefineGlyphs(1), 0u);
    EXPECT_NE(atlas.version(), version) << "the refined glyph is uploaded again";
    const std::vector<int> exact = pixels();
    int most = 0, changed = 0;
    for (size_t i = 0; i < quick.size(); ++i) {
        most = std::max(most, std::abs(quick[i] - exact[i]));
        changed += quick[i] != exact[i];
    }
    EXPECT_GT(changed, 0) << "the exact distances were not written";
    EXPECT_LE(most, 8) << "quick and exact fields differ by more than a third of a pixel";
}
