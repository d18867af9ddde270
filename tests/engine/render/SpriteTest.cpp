/*
 * Checks how a sprite is built from a JSON descriptor or a bare PNG, and how it is cut into quads
 * for drawing. The fixture writes real files into a temporary data directory, so each test goes
 * through key lookup, decoding and validation before it looks at the sprite. Bad input has two
 * outcomes: without a usable image the result is a white placeholder, while a bad rect or border
 * falls back to the whole texture.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/render/AssetRef.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/render/PngFixtures.h"

using namespace engine;

namespace {

class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetDataPath(dir_.Path());
        std::filesystem::create_directories(dir_ / "Sprites");
        const std::vector<uint8_t> png = pngfixture::Gradient(40, 20);
        // Building the string from iterators keeps zero bytes, which a C string would cut off.
        Write("Sprites/Sheet.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override { Application::ResetPathsForTests(); }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps newline bytes of the PNG unchanged on each platform. The temporary
        // stream closes at the end of the statement, so the file is complete before a test loads
        // it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    testutil::TempDir dir_;
};

}  // namespace

TEST_F(SpriteTest, DescriptorGivesRectPivotBorderAndUv) {
    Write("Sprites/Button.json",
          R"({"texture": "Sprites/Sheet", "rect": [10, 0, 20, 10], "pivot": [0, 1], "border": [4, 2, 6, 3],
              "pixelsPerUnit": 50})");
    auto sprite = AssetLibrary<Sprite>::Resolve("Sprites/Button");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsPlaceholder());
    EXPECT_EQ(sprite->Name(), "Button");
    EXPECT_EQ(sprite->GetTexture(), AssetLibrary<Texture>::Resolve("Sprites/Sheet")) << "shares the sheet's texture";
    EXPECT_EQ(sprite->Rect(), (Vector4{10, 0, 20, 10}));
    EXPECT_EQ(sprite->pivot, (Vector2{0, 1}));
    EXPECT_EQ(sprite->Border(), (Vector4{4, 2, 6, 3}));
    EXPECT_EQ(sprite->pixelsPerUnit, 50);
    // Uv is left, top, right, bottom as fractions of the 40x20 sheet: 10/40, 0/20, (10+20)/40,
    // (0+10)/20.
    EXPECT_EQ(sprite->Uv(), (Vector4{0.25f, 0, 0.75f, 0.5f}));

    std::array<SpriteQuad, 9> quads;
    ASSERT_EQ(sprite->SlicedQuads({0, 0, 100, 50}, quads), 9);
    EXPECT_EQ(quads[0].position, (Vector4{0, 0, 4, 2})) << "corners keep their pixel size";
    // The left border of 4 ends at sheet x 10+4=14, and the top border of 2 ends at y 2.
    EXPECT_EQ(quads[0].uv, (Vector4{0.25f, 0, 14 / 40.0f, 2 / 20.0f}));
    EXPECT_EQ(quads[4].position, (Vector4{4, 2, 94, 47})) << "the centre stretches";
    EXPECT_EQ(quads[8].position, (Vector4{94, 47, 100, 50}));
    // The last corner starts 6 pixels before the rect's right edge (30-6=24) and 3 before its
    // bottom (10-3=7).
    EXPECT_EQ(quads[8].uv, (Vector4{24 / 40.0f, 7 / 20.0f, 0.75f, 0.5f}));

    // Narrower than left + right: both borders shrink in proportion, the middle column vanishes.
    ASSERT_EQ(sprite->SlicedQuads({0, 0, 5, 50}, quads), 6);
    // Left 4 and right 6 need 10 but have 5, so both are halved to 2 and 3. Two columns by three
    // rows leave six quads, and quads[1] is now the right corner.
    EXPECT_EQ(quads[0].position, (Vector4{0, 0, 2, 2}));
    EXPECT_EQ(quads[1].position, (Vector4{2, 0, 5, 2}));

    Sprite plain(sprite->GetTexture());
    ASSERT_EQ(plain.SlicedQuads({1, 2, 3, 4}, quads), 1);
    EXPECT_EQ(quads[0].uv, (Vector4{0, 0, 1, 1}));
}

TEST_F(SpriteTest, PngResourceIsAWholeTextureSprite) {
    auto sprite = Sprite::LoadAsset("Sprites/Sheet");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsPlaceholder());
    EXPECT_EQ(sprite->Rect(), (Vector4{0, 0, 40, 20}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(sprite->HasBorder());
}

TEST_F(SpriteTest, UnusableImagesGiveAWhitePlaceholderAndAnError) {
    Write("Sprites/Broken.png", "\x89PNG\r\n\x1a\n garbage");
    Write("Sprites/NoTexture.json", R"({"rect": [0, 0, 1, 1]})");
    Write("Sprites/BrokenTexture.json", R"({"texture": "Sprites/Broken"})");
    Write("Sprites/BadJson.json", "{");
    for (const char* key : {"Sprites/Missing", "Sprites/Broken", "Sprites/NoTexture", "Sprites/BrokenTexture",
                            "Sprites/BadJson", "../Sprites/Sheet", "/etc/passwd"}) {
        SCOPED_TRACE(key);
        LogCapture log;
        auto sprite = Sprite::LoadAsset(key);
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->IsPlaceholder());
        ASSERT_TRUE(sprite->GetTexture());
        EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 1), Color::White());
        EXPECT_GE(log.Count(LogSeverity::Error), 1u);
    }
}

TEST_F(SpriteTest, BadRectOrBorderKeepsTheWholeTexture) {
    // The rect ends at 30+20=50, past the width of 40, and the borders need 30+30=60, too wide
    // even for the whole texture. Each fault logs its own error.
    Write("Sprites/Outside.json", R"({"texture": "Sprites/Sheet", "rect": [30, 0, 20, 10], "border": [30, 0, 30, 0]})");
    LogCapture log;
    auto sprite = Sprite::LoadAsset("Sprites/Outside");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->IsPlaceholder());
    EXPECT_EQ(sprite->Rect(), (Vector4{0, 0, 40, 20}));
    EXPECT_FALSE(sprite->HasBorder());
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
    EXPECT_FALSE(sprite->SetRect({0, 0, 0, 5}));
    EXPECT_TRUE(sprite->SetBorder({10, 5, 10, 5}));
    // The borders need 10+10=20 across, but the new rect is 10 wide.
    EXPECT_TRUE(sprite->SetRect({0, 0, 10, 10}));
    EXPECT_FALSE(sprite->HasBorder()) << "a border that no longer fits is dropped";
}
