#include "engine/text/GlyphLayout.h"

#include <gtest/gtest.h>

#include "engine/text/FixedGlyphRasterizer.h"

using namespace engine;

namespace {

// Size 20: ascent 16, line height 20; narrow glyphs advance 10, wide ones 20.
class GlyphLayoutTest : public ::testing::Test {
  protected:
    GlyphAtlas atlas_{std::make_unique<FixedGlyphRasterizer>(20), 20, "Fixed"};
    GlyphLayout layout_;

    std::vector<std::string> Lines(const std::string& text, float maxWidth) {
        GlyphLayoutOptions o;
        o.maxWidth = maxWidth;
        layout_.Update(text, atlas_, o);
        // Each glyph block is as wide as its advance, so quads rebuild the text's shape:
        // one string per line of the x offsets' characters.
        std::vector<std::string> lines(static_cast<size_t>(layout_.LineCount()));
        size_t q = 0;
        for (size_t line = 0; line < lines.size(); ++line) {
            const float y1 = -20.0f * static_cast<float>(line);
            while (q < layout_.Quads().size() && layout_.Quads()[q].position.w == y1) {
                // Narrow glyph blocks are 10 wide, wide ones 20.
                lines[line] += layout_.Quads()[q].position.z - layout_.Quads()[q].position.x > 10 ? "W" : "n";
                ++q;
            }
        }
        return lines;
    }
};

}  // namespace

TEST_F(GlyphLayoutTest, GlyphQuadsStandOnTheBaselineFromTheTopLeft) {
    ASSERT_TRUE(layout_.Update("Hi\n你", atlas_));
    ASSERT_EQ(layout_.Quads().size(), 3u);
    EXPECT_EQ(layout_.Quads()[0].position, (Vector4{0, -16, 10, 0})) << "baseline at -ascent";
    EXPECT_EQ(layout_.Quads()[1].position, (Vector4{10, -16, 20, 0}));
    EXPECT_EQ(layout_.Quads()[2].position, (Vector4{0, -36, 20, -20})) << "next line one line height lower";
    EXPECT_EQ(layout_.Quads()[0].uv, atlas_.Uv(atlas_.Get('H')));
    EXPECT_EQ(layout_.Size(), (Vector2{20, 40}));
    EXPECT_EQ(layout_.LineCount(), 2);
    EXPECT_EQ(layout_.Page(), atlas_.Page());

    layout_.Update("", atlas_);
    EXPECT_TRUE(layout_.Quads().empty());
    EXPECT_EQ(layout_.Size(), (Vector2{0, 0}));
    layout_.Update("a\n", atlas_);
    EXPECT_EQ(layout_.LineCount(), 2) << "a final line break makes an empty last line";
}

TEST_F(GlyphLayoutTest, LinesAlignInTheBox) {
    struct Case {
        TextAlign align;
        float maxWidth;
        float firstX, secondX;
    };
    // "Hi" (20 wide) over "Hello" (50 wide).
    const Case cases[] = {
        {TextAlign::Left, 0, 0, 0},       {TextAlign::Center, 0, 15, 0},   {TextAlign::Right, 0, 30, 0},
        {TextAlign::Center, 100, 40, 25}, {TextAlign::Right, 100, 80, 50},
    };
    for (const Case& c : cases) {
        GlyphLayoutOptions o;
        o.align = c.align;
        o.maxWidth = c.maxWidth;
        o.lineSpacing = 1.5f;
        layout_.Update("Hi\nHello", atlas_, o);
        ASSERT_EQ(layout_.Quads().size(), 7u);
        EXPECT_EQ(layout_.Quads()[0].position.x, c.firstX) << static_cast<int>(c.align) << " " << c.maxWidth;
        EXPECT_EQ(layout_.Quads()[2].position.x, c.secondX);
        EXPECT_EQ(layout_.Quads()[2].position.w, -30.0f) << "line spacing";
        EXPECT_EQ(layout_.Size().y, 60.0f);
    }
}

TEST_F(GlyphLayoutTest, WrapsAtSpacesBetweenWideCharactersAndInsideLongWords) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;  // n: a narrow glyph, W: a wide one
    };
    const Case cases[] = {
        {"aa bb cc", 50, {"nnnn", "nn"}},        // "aa bb" just fits; the space before "cc" is dropped
        {"aa bb cc", 0, {"nnnnnn"}},             // no wrapping
        {"你好世界", 50, {"WW", "WW"}},          // between wide characters
        {"ab你好", 50, {"nnW", "W"}},            // next to a wide character
        {"abcdefgh", 35, {"nnn", "nnn", "nn"}},  // a word wider than the box
        {"a\nbb cc", 45, {"n", "nn", "nn"}},
        {"a    b", 30, {"n", "n"}},  // spaces pile up at the break
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines) << c.text << " in " << c.maxWidth;
    GlyphLayoutOptions o;
    o.maxWidth = 50;
    o.align = TextAlign::Right;
    layout_.Update("aa bb cc", atlas_, o);
    EXPECT_EQ(layout_.Quads()[0].position.x, 0.0f) << "the dropped space does not count to the width";
}

TEST_F(GlyphLayoutTest, UnchangedTextIsNotLaidOutAgain) {
    layout_.Update("Score 100 分", atlas_);
    const uint64_t rebuilds = layout_.Rebuilds();
    const TexturedQuad* quads = layout_.Quads().data();
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(layout_.Update("Score 100 分", atlas_));
    EXPECT_EQ(layout_.Rebuilds(), rebuilds);
    EXPECT_TRUE(layout_.Update("Score 101 分", atlas_));
    EXPECT_EQ(layout_.Quads().data(), quads) << "a change of the same length reuses the buffer";

    // Another text growing the page changes the texture coordinates: the layout follows.
    const Vector4 before = layout_.Quads()[0].uv;
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 200; ++cp) atlas_.Get(cp);
    ASSERT_GT(atlas_.Generation(), 0u);
    EXPECT_TRUE(layout_.Update("Score 101 分", atlas_));
    EXPECT_NE(layout_.Quads()[0].uv, before);
    EXPECT_EQ(layout_.Quads()[0].uv, atlas_.Uv(atlas_.Get('S')));
}
