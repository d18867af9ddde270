/*
 * Checks the glyph source that turns a font name and size into an id, and an id and character into
 * a quad on an atlas page. The test runs in order on one source: lookups and their errors, metrics
 * and quads, then the generation counter, which tells users of the quads that pages have changed
 * and must be read again.
 */
#include "engine/ui/AtlasGlyphSource.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/FontAtlases.h"

using namespace engine;

TEST(AtlasGlyphSourceTest, FontAssetsByNameGiveGlyphQuadsOfTheirAtlases) {
    FontAtlases::SetRasterizerFactory(nullptr);  // headless: fixed metrics, size 20 ascent 16
    AtlasGlyphSource source;
    const FontId standard = source.FindFont("", 20);
    EXPECT_EQ(source.FindFont("", 20), standard);
    const FontId chinese = source.FindFont("Fonts/Chinese", 20);
    EXPECT_NE(chinese, standard);
    {
        LogCapture log;
        const FontId none = source.FindFont("Fonts/None", 20);
        // Asking for the missing font at another size must not log again, so the error count stays
        // at two.
        source.FindFont("Fonts/None", 30);
        EXPECT_NE(none, kNoFont) << "the standard font stands in";
        EXPECT_EQ(log.Count(LogSeverity::Error), 2u) << "the font asset's and this one's, once";
    }
    EXPECT_EQ(source.Metrics(chinese).ascent, 16.0f);
    EXPECT_EQ(source.Metrics(chinese).lineHeight, 20.0f);

    GlyphInfo g;
    ASSERT_TRUE(source.Glyph(chinese, U'字', g));
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(g.advance, 20.0f);
    EXPECT_EQ(g.x1 - g.x0, 20.0f);
    EXPECT_EQ(g.y1, 16.0f) << "pen on the baseline, y up";
    EXPECT_EQ(g.y0, 0.0f);
    EXPECT_GT(g.u1, g.u0);
    ASSERT_TRUE(source.Glyph(chinese, U' ', g));
    EXPECT_FALSE(g.visible);
    // A space still moves the pen, by half the size: 0.5 × 20 = 10.
    EXPECT_EQ(g.advance, 10.0f);
    EXPECT_FALSE(source.Glyph(chinese, U'\x01', g));
    EXPECT_FALSE(source.Glyph(99, U'a', g)) << "an unknown id";
    EXPECT_EQ(source.Atlas(chinese), FontAtlases::Get(AssetLibrary<Font>::Resolve("Fonts/Chinese"), 20).Page());

    // A growing page and dropped atlases both change the generation.
    const uint64_t g0 = source.Generation();
    // Two hundred new characters at size 20 are enough to make the page grow.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 200; ++cp) source.Glyph(chinese, cp, g);
    const uint64_t g1 = source.Generation();
    EXPECT_NE(g1, g0);
    FontAtlases::Clear();
    EXPECT_NE(source.Generation(), g1);
    EXPECT_FALSE(source.Glyph(chinese, U'a', g)) << "ids from before are gone";
    EXPECT_TRUE(source.Glyph(source.FindFont("Fonts/Chinese", 20), U'a', g));

    GlyphSources::Set(&source);
    EXPECT_EQ(&GlyphSources::Current(), &source);
    // The source is a local, so the global pointer to it must be cleared before the test returns.
    GlyphSources::Set(nullptr);
}
