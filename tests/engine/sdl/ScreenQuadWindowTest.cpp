/*
 * Draws images and text through the real window backend and checks the result by pixel colours and
 * draw call counts, in builds where TILEHOP_HAS_WINDOW is set. The first test writes small PNG
 * files, loads them as textures and shows them on a canvas beside atlas text, then draws again
 * through the text queue and the immediate-mode GUI. The second looks at a TrueType atlas
 * directly, without drawing a frame. Pixels are addressed from the bottom left.
 */
#if TILEHOP_HAS_WINDOW
#include <fstream>

#include "../io/TempDir.h"
#include "../render/PngFixtures.h"
#include "WindowFixture.h"
#include "engine/io/Application.h"
#include "engine/render/Texture.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/TtfGlyphRasterizer.h"
#include "engine/text/FontAtlases.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace windowtest;

namespace {

// Counts pixels whose green is above 128, so green or white ink counts while red and blue do not.
// The rectangle excludes x1 and y1 and is clipped to the window, so it may reach past the edges.
int InkIn(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x)
            if (px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4 + 1] > 128) ++n;
    return n;
}

// Immediate mode: the image in a screen rectangle, tinted by the GUI colour.
class Stamp : public GuiBehaviour {
    ENGINE_COMPONENT(Stamp)
  public:
    std::shared_ptr<Texture> texture;

  protected:
    void OnGUI() override {
        // The GUI colour is shared state, so it is put back for whatever draws next.
        const Color old = Gui::GetColor();
        Gui::SetColor({0, 1, 1, 1});
        Gui::DrawTexture({200, 20, 100, 100}, texture);
        Gui::SetColor(old);
    }
};

// An element of the canvas placed in pixels from the bottom left (the canvas is unscaled).
template <class T>
T* AddAt(World& world, Canvas& canvas, const char* name, float x0, float y0, float x1, float y1, Color color) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetParent(canvas.transform(), false);
    RectTransform* rt = RectTransform::Of(go);
    // With both anchors on one point the size delta is the full size, and with the pivot at the
    // corner the position is the bottom left: 10, 10, 110, 110 gives 100 × 100 pixels at (10, 10).
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x0, y0});
    rt->SetSizeDelta({x1 - x0, y1 - y0});
    T* g = go->AddComponent<T>();
    g->color = color;
    return g;
}

}  // namespace

TEST_F(WindowTest, DecodedImagesAndAtlasTextDrawAsOneBatchPerTexture) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    // A 2 × 2 image: top row red, green; bottom row blue, white.
    pngfixture::ImageDesc desc;
    desc.rows = {{255, 0, 0, 255, 0, 255, 0, 255}, {0, 0, 255, 255, 255, 255, 255, 255}};
    const std::vector<uint8_t> png = pngfixture::Write(desc);
    std::ofstream(dir / "Quad.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    // A PNG's signature and header chunk take 33 bytes, so 30 cut the file off inside that chunk's
    // CRC. Loading still gives a texture, marked as a placeholder.
    std::ofstream(dir / "Broken.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 30);
    auto image = Texture::LoadAsset("Quad");
    ASSERT_TRUE(image && image->HasPixels());
    auto broken = Texture::LoadAsset("Broken");
    ASSERT_TRUE(broken && broken->isPlaceholder);

    // Atlas text: Latin and Chinese from the standard font, the atlas the interface draws from.
    GlyphAtlas& atlas = FontAtlases::Get(backend_->Text().GetFont(), 28);
    ASSERT_TRUE(atlas.HasSource());
    EXPECT_TRUE(atlas.Covers("Hi 你好"));

    AddCamera("Main Camera", Color::Black());
    Canvas* canvas = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
    // Each quarter of a 100 × 100 image shows one pixel of the image, pure at the texel centres.
    AddAt<Image>(*world_, *canvas, "Image", 10, 10, 110, 110, Color::White())->SetSprite(Sprite::Create(image));
    AddAt<Image>(*world_, *canvas, "Broken", 120, 10, 150, 40, Color{0, 1, 0, 1})->SetSprite(Sprite::Create(broken));
    Text* text = AddAt<Text>(*world_, *canvas, "Text", 160, 190, 310, 230, Color{0, 1, 0, 1});
    text->text = "Hi 你好";
    text->fontSize = 28;
    // Keeps the string on one line even if it is wider than the 150 pixel box.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    Frame();
    EXPECT_EQ(backend_->Stats().uiDrawCalls, 3) << "image, placeholder, one batch of glyphs";
    EXPECT_EQ(text->Layout().Atlas(), atlas.Page()) << "the interface's text shares the standard font's atlas";
    // The image spans 10 to 110, so each source pixel covers 50 screen pixels and their centres
    // lie at 35 and 85.
    EXPECT_TRUE(Near(Pixel(35, 85), {255, 0, 0}, 8))
        << "top left red: rows are not flipped " << ToString(Pixel(35, 85));
    EXPECT_TRUE(Near(Pixel(85, 85), {0, 255, 0}, 8)) << ToString(Pixel(85, 85));
    EXPECT_TRUE(Near(Pixel(35, 35), {0, 0, 255}, 8)) << ToString(Pixel(35, 35));
    EXPECT_TRUE(Near(Pixel(85, 35), {255, 255, 255}, 8)) << ToString(Pixel(85, 35));
    EXPECT_TRUE(Near(Pixel(135, 25), {0, 255, 0})) << "the placeholder is white, tinted";
    const float width = text->PreferredWidth();
    EXPECT_GT(width, 80);
    // The box's top edge is at 230, so the 40 rows below it are searched. The first 30 columns
    // hold the Latin letters, and the rest of the measured width the Chinese ones.
    const int latin = InkIn(pixels_, 160, 230 - 40, 160 + 30, 230);
    const int chinese = InkIn(pixels_, 160 + 30, 230 - 40, 160 + static_cast<int>(width), 230);
    EXPECT_GT(latin, 40);
    EXPECT_GT(chinese, 80);
    // The images end at y 110 and the text box starts at 190, so this band has to stay black.
    EXPECT_EQ(InkIn(pixels_, 0, 120, kWidth, 180), 0) << "nothing between the rows";

    // The screen-space text queue and the immediate-mode GUI draw through the same quad path.
    text->gameObject()->SetActive(false);
    // The canvas text is switched off, so ink in the same rectangle can only come from this queued
    // draw.
    backend_->Text().DrawText("Hi 你好", {160, 190}, 28, Color{0, 1, 0, 1});
    world_->CreateGameObject("Stamp")->AddComponent<Stamp>()->texture = image;
    Frame();
    EXPECT_EQ(backend_->Stats().uiDrawCalls, 3) << "two images, then the GUI's own";
    EXPECT_EQ(backend_->Stats().textDrawCalls, 1);
    EXPECT_GT(InkIn(pixels_, 160, 190, 310, 230), 120);
    // The stamp covers 200 to 300 by 20 to 120, which puts (225, 95) in the red quarter, and red
    // times cyan is black. The background is black too, so the white quarter below is what shows
    // that the stamp was drawn.
    EXPECT_TRUE(Near(Pixel(225, 95), {0, 0, 0}, 8)) << "red × cyan " << ToString(Pixel(225, 95));
    EXPECT_TRUE(Near(Pixel(275, 45), {0, 255, 255}, 8)) << "white × cyan " << ToString(Pixel(275, 45));
    // The data path was pointed at this test's temporary folder and must not stay set for later
    // tests.
    Application::ResetPathsForTests();
}

TEST_F(WindowTest, TrueTypeAtlasesKernAndRasteriseEachGlyphOnce) {
    auto dejavu = std::make_shared<Font>("DejaVu", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The font belongs to the system, so the test is skipped where it is missing.
    if (!std::filesystem::exists(dejavu->File())) GTEST_SKIP() << "DejaVu Sans is not installed";
    GlyphAtlas& atlas = FontAtlases::Get(dejavu, 40);
    ASSERT_TRUE(atlas.HasSource());
    const LineMetrics m = atlas.Metrics();
    EXPECT_GT(m.ascent, 25);
    EXPECT_GT(m.descent, 5);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent);
    EXPECT_LT(atlas.Kerning('A', 'V'), 0);
    // Negative kerning pulls the pair together, so "AV" measures less than its two letters apart.
    EXPECT_LT(atlas.Measure("AV").x, atlas.Measure("A").x + atlas.Measure("V").x);
    const GlyphAtlas::Glyph g = atlas.Get('g');
    // The bearing is the glyph's top above the baseline; subtracting the height gives its bottom
    // edge.
    EXPECT_LT(g.bearingY - g.height, 0) << "the descender reaches below the baseline";
    const size_t count = atlas.GlyphCount();
    const uint64_t version = atlas.Page()->Version();
    // All three glyphs were already requested above, so measuring them again may neither add a
    // glyph nor change the page.
    atlas.Measure("gAV");
    EXPECT_EQ(atlas.GlyphCount(), count);
    EXPECT_EQ(atlas.Page()->Version(), version);
    EXPECT_FALSE(atlas.Covers("你")) << "DejaVu has no Chinese";
    EXPECT_EQ(TtfGlyphRasterizer::Open("/no/such.ttf", 20), nullptr);
}

#endif
