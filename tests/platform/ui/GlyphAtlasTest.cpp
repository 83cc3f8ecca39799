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
