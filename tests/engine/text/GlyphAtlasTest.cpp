/*
 * Checks the glyph atlas, which rasterises characters on first use, packs them into one growing
 * texture page and answers metrics, text sizes and texture coordinates. A rasterizer with fixed
 * glyph sizes stands behind most tests, so the expected numbers can be worked out by hand. The
 * last test covers the shared FontAtlases store, whose rasterizer factory outlives a test and is
 * therefore set at the start and put back at the end.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/FixedGlyphRasterizer.h"
#include "engine/text/FontAtlases.h"

using namespace engine;

namespace {

// Size 20: ascent 16, descent 4, line height 20; narrow glyphs advance 10, wide ones 20.
GlyphAtlas MakeAtlas(int size = 20) { return GlyphAtlas(std::make_unique<FixedGlyphRasterizer>(size), size, "Fixed"); }

// Edges are half open: glyphs that merely touch do not overlap.
bool Overlap(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b) {
    return a.pageX < b.pageX + b.width && b.pageX < a.pageX + a.width && a.pageY < b.pageY + b.height &&
           b.pageY < a.pageY + a.height;
}

}  // namespace

TEST(GlyphAtlasTest, MetricsAndMeasuresFollowTheGlyphs) {
    auto source = std::make_unique<FixedGlyphRasterizer>(20);
    // Kerning is set before the rasterizer is moved into the atlas, as the local pointer is empty
    // afterwards.
    source->SetKerning('A', 'V', -3);
    GlyphAtlas atlas(std::move(source), 20, "Fixed");
    EXPECT_EQ(atlas.Metrics().ascent, 16);
    EXPECT_EQ(atlas.Metrics().descent, 4);
    EXPECT_EQ(atlas.Metrics().lineHeight, 20);
    struct Case {
        const char* text;
        Vector2 size;
    };
    // Width is that of the widest line and height is 20 per line. "Hi 你好" is three narrow advances
    // and two wide ones, 30 + 40 = 70, and "AV" is 10 + 10 - 3 = 17.
    const Case cases[] = {
        {"", {0, 0}},
        {"Hi 你好", {70, 20}},
        {"a\nbcd", {30, 40}},
        {"AV", {17, 20}},   // kerned pair
        {"\t|", {50, 20}},  // a tab is four spaces
        {"a\x01"
         "b",
         {20, 20}},                 // control characters take no room
        {"\xEE\x80\x80", {10, 20}}  // U+E000 has no glyph: drawn as '?'
    };
    for (const Case& c : cases) EXPECT_EQ(atlas.Measure(c.text), c.size) << c.text;
    EXPECT_TRUE(atlas.Covers("Hi 你好\n"));
    EXPECT_FALSE(atlas.Covers("\xEE\x80\x80"));
    // A lone 0xFF byte is never valid UTF-8.
    EXPECT_FALSE(atlas.Covers("\xFF"));
    const GlyphAtlas::Glyph missing = atlas.Get(0xE000);
    EXPECT_EQ(atlas.Uv(missing), atlas.Uv(atlas.Get('?')));
}

TEST(GlyphAtlasTest, GlyphsAreRasterisedOnceIntoDisjointPlacesOfAGrowingPage) {
    GlyphAtlas atlas = MakeAtlas(40);
    const auto page = atlas.Page();
    const GlyphAtlas::Glyph first = atlas.Get(0x4E00);
    const size_t count = atlas.GlyphCount();
    const uint64_t version = page->Version();
    atlas.Get(0x4E00);
    EXPECT_EQ(atlas.GlyphCount(), count);
    EXPECT_EQ(page->Version(), version) << "a known glyph touches nothing";
    EXPECT_EQ(atlas.Get(' ').inPage, false) << "a space has no ink";

    // 300 wide glyphs of 40 × 32 do not fit into 256 × 256: the page grows, places stay.
    std::vector<GlyphAtlas::Glyph> glyphs;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) glyphs.push_back(atlas.Get(cp));
    EXPECT_GT(atlas.Generation(), 0u);
    EXPECT_EQ(atlas.Page(), page) << "the same texture, grown";
    EXPECT_GT(page->Width() * page->Height(), 256 * 256);
    // The loop starts at the same character as the first Get above, so its place can be compared
    // from before and after the growth.
    EXPECT_EQ(glyphs.front().pageX, first.pageX);
    EXPECT_EQ(glyphs.front().pageY, first.pageY);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphAtlas::Glyph& g = glyphs[i];
        ASSERT_TRUE(g.inPage);
        ASSERT_LE(g.pageX + g.width, page->Width());
        ASSERT_LE(g.pageY + g.height, page->Height());
        for (size_t j = i + 1; j < glyphs.size(); ++j) ASSERT_FALSE(Overlap(g, glyphs[j])) << i << " " << j;
    }
    // The page holds the coverage as alpha (white ink), nothing between glyphs.
    const GlyphAtlas::Glyph& g = glyphs[150];
    EXPECT_EQ(page->GetPixel(g.pageX, g.pageY), Color::White());
    EXPECT_EQ(page->GetPixel(g.pageX + g.width - 1, g.pageY + g.height - 1), Color::White());
    EXPECT_EQ(page->GetPixel(g.pageX + g.width, g.pageY).a, 0.0f) << "one pixel of padding";
    const Vector4 uv = atlas.Uv(g);
    // The coordinates are fractions of the page size, so multiplying them back gives the glyph's
    // left and bottom edges in pixels. They go stale when the page grows.
    EXPECT_FLOAT_EQ(uv.x * static_cast<float>(page->Width()), static_cast<float>(g.pageX));
    EXPECT_FLOAT_EQ(uv.w * static_cast<float>(page->Height()), static_cast<float>(g.pageY + g.height));
}

TEST(GlyphAtlasTest, AFullPageLogsOnceAndKeepsAdvancing) {
    GlyphAtlas atlas = MakeAtlas(512);  // glyphs of 512 × 410: 63 fit into 4096 × 4096
    LogCapture log;
    // With a pixel of padding, 4096 / 513 gives 7 columns and 4096 / 411 gives 9 rows, hence 63
    // places. The last 7 of the 70 glyphs find none, yet they share a single error and keep their
    // advance, so text still takes up its proper width.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 70; ++cp) atlas.Get(cp);
    EXPECT_EQ(atlas.Page()->Width(), GlyphAtlas::kMaxPageSize);
    EXPECT_EQ(atlas.Page()->Height(), GlyphAtlas::kMaxPageSize);
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_TRUE(atlas.Get(0x4E00).inPage);
    EXPECT_FALSE(atlas.Get(0x4E00 + 69).inPage);
    EXPECT_EQ(atlas.Get(0x4E00 + 69).advance, 512);
}

TEST(GlyphAtlasTest, FontAtlasesAreSharedPerFontAndClampedSize) {
    FontAtlases::SetRasterizerFactory(nullptr);
    auto font = std::make_shared<Font>("A");
    GlyphAtlas& a = FontAtlases::Get(font, 20);
    EXPECT_EQ(&FontAtlases::Get(font, 20), &a);
    EXPECT_NE(&FontAtlases::Get(font, 21), &a);
    EXPECT_NE(&FontAtlases::Get(std::make_shared<Font>("B"), 20), &a);
    EXPECT_EQ(&FontAtlases::Get(nullptr, 20), &FontAtlases::Get(Font::Default(), 20));
    // Sizes outside the limits are clamped, not refused.
    EXPECT_EQ(FontAtlases::Get(font, 1).PixelSize(), FontAtlases::kMinSize);
    EXPECT_EQ(FontAtlases::Get(font, 5000).PixelSize(), FontAtlases::kMaxSize);
    EXPECT_TRUE(a.HasSource()) << "headless: fixed metrics";

    int made = 0;
    // The factory captures a local counter by reference, so it must be replaced before this test
    // returns. Setting it also drops the atlases, which ends the life of the reference held above.
    FontAtlases::SetRasterizerFactory([&](const Font&, int) -> std::unique_ptr<GlyphRasterizer> {
        ++made;
        return nullptr;  // a font that cannot be opened
    });
    EXPECT_EQ(FontAtlases::Count(), 0u) << "a new factory drops the atlases";
    GlyphAtlas& none = FontAtlases::Get(font, 20);
    EXPECT_FALSE(none.HasSource());
    EXPECT_EQ(none.Metrics().lineHeight, 20);
    EXPECT_FALSE(none.Get('a').inPage);
    // The failed attempt is remembered: asking for metrics and a glyph does not call the factory
    // again.
    EXPECT_EQ(made, 1);
    FontAtlases::SetRasterizerFactory(nullptr);
}
