/*
 * Checks text drawing by counting bright pixels in the frames a real window produces, in builds
 * where TILEHOP_HAS_WINDOW is set. Two ways of drawing are covered: DrawText, which queues text
 * for the next frame only, and TextMesh components, which stay in the world and follow the camera.
 * The tests pin down where the text lands, which of the two lies above a canvas, and how the font
 * file is chosen when an override is wrong.
 */
#if TILEHOP_HAS_WINDOW
#include "WindowFixture.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace windowtest;

namespace {

// Bright pixels inside [x0, x1) × [y0, y1).
int BrightIn(const std::vector<uint8_t>& px, int width, int x0, int y0, int x1, int y1) {
    // Only the red channel is compared, so white and red text count while a blue image or a black
    // background does not.
    int n = 0;
    // Clipping keeps a box around a label near the edge from reading outside the buffer.
    for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            if (px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4] > 128) ++n;
    return n;
}

// A red "888" label of 40 pixels at a world position.
TextMesh* AddLabel(World& world, Vector3 position) {
    GameObject* label = world.CreateGameObject("Label");
    label->transform()->SetPosition(position);
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = "888";
    mesh->fontSize = 40;
    mesh->color = Color::Red();
    return mesh;
}

}  // namespace

TEST_F(WindowTest, TextIsDrawnInItsBoxWithLatinAndChineseGlyphs) {
    TextRenderer& text = backend_->Text();
    // Stops the test here, because nothing below can be drawn without a font.
    ASSERT_TRUE(text.HasFont()) << "no font at " << TextRenderer::FindFontPath();
    EXPECT_TRUE(text.Covers("Score 123 你好，世界"));
    // These two bytes are not valid UTF-8, so there is no character to cover.
    EXPECT_FALSE(text.Covers("\xff\xfe"));
    const Vector2 box = text.Measure("你好 Hi", 32);
    EXPECT_GT(box.x, 60);
    EXPECT_GT(box.y, 20);

    AddCamera("Main Camera", Color::Black());
    text.DrawText("你好 Hi", {40, 150}, 32, Color::White());
    Frame();
    // The searched box comes from Measure, so this ties the measured size to the place where the
    // glyphs are drawn.
    const int inside = BrightIn(pixels_, kWidth, 40, 150, 40 + static_cast<int>(box.x), 150 + static_cast<int>(box.y));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(BrightIn(pixels_, kWidth, 0, 0, kWidth, 140), 0) << "nothing outside the box";
    // Latin and Chinese in one string still make a single draw.
    EXPECT_EQ(backend_->Stats().textDraws, 1);

    // The queue is per frame; the cached texture is kept for the next use.
    Frame();
    EXPECT_EQ(BrightIn(pixels_, kWidth, 0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(text.CachedTextures(), 1u);
}

TEST_F(WindowTest, TextMeshIsCentredOnItsScreenPoint) {
    Camera* cam = AddCamera("Main Camera", Color::Black());
    TextMesh* mesh = AddLabel(*world_, {-2, 0, 0});
    Frame();
    // The camera gives the expected centre, and the box reaches 30 pixels sideways and 20 up and
    // down from it.
    const Vector3 at = cam->WorldToScreenPoint({-2, 0, 0});
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_GT(BrightIn(pixels_, kWidth, x - 30, y - 20, x + 30, y + 20), 50);
    // The label stands left of the middle; the 10 extra columns leave some margin.
    EXPECT_EQ(BrightIn(pixels_, kWidth, kWidth / 2 + 10, 0, kWidth, kHeight), 0) << "the right half stays empty";

    mesh->SetEnabled(false);
    Frame();
    EXPECT_EQ(BrightIn(pixels_, kWidth, 0, 0, kWidth, kHeight), 0);
}

// A world label belongs to the 3D pass: an interface image over it hides it; an overlay text
// drawn with DrawText stays on top of the interface.
TEST_F(WindowTest, TextMeshLabelsDrawUnderTheCanvasesAndOverlayTextOverThem) {
    Camera* cam = AddCamera("Main Camera", Color::Black());
    AddLabel(*world_, {-2, 0, 0});
    const Vector3 at = cam->WorldToScreenPoint({-2, 0, 0});
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    Frame();
    // Without this check the zero count further down could also mean that the label was never
    // drawn.
    ASSERT_GT(BrightIn(pixels_, kWidth, x - 30, y - 20, x + 30, y + 20), 50) << "the label alone shows";

    // An opaque blue image over the label's half of the screen.
    Canvas* canvas = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
    GameObject* cover = world_->CreateGameObject("Cover");
    cover->transform()->SetParent(canvas->transform(), false);
    RectTransform* rt = RectTransform::Of(cover);
    // The anchors span the left half at full height, and a zero size delta adds nothing to that,
    // so the cover fits any window size.
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeDelta({0, 0});
    cover->AddComponent<Image>()->color = Color{0, 0, 1, 1};
    // The pivot of one half centres the text on the point, a quarter of the way across and so
    // above the blue cover.
    backend_->Text().DrawText("888", {static_cast<float>(kWidth) * 0.25f, 40}, 40, Color::Red(), {0.5f, 0.5f});
    Frame();
    EXPECT_EQ(BrightIn(pixels_, kWidth, x - 30, y - 20, x + 30, y + 20), 0) << "the image covers the label";
    // Blue at the label's place shows that the cover hides it, and not that the spot is merely
    // empty.
    EXPECT_TRUE(Near(Pixel(x, y), {0, 0, 255}, 8)) << ToString(Pixel(x, y));
    EXPECT_GT(BrightIn(pixels_, kWidth, kWidth / 4 - 30, 20, kWidth / 4 + 30, 60), 50) << "the overlay text is on top";
}

TEST_F(WindowTest, FontFromTheEnvironmentOrASetting) {
    TextRenderer& text = backend_->Text();
    const std::string standard = TextRenderer::FindFontPath();
    ASSERT_FALSE(standard.empty());
    setenv("TILEHOP_FONT", "/no/such/font.ttf", 1);
    {
        // The inner scope ends this capture before the next one starts, so the error count below
        // does not include this part.
        LogCapture log;
        EXPECT_EQ(TextRenderer::FindFontPath(), standard) << "a wrong override falls back to the system font";
        EXPECT_TRUE(log.Contains(LogSeverity::Warning, "TILEHOP_FONT"));
    }
    setenv("TILEHOP_FONT", standard.c_str(), 1);
    EXPECT_EQ(TextRenderer::FindFontPath(), standard);
    // The environment belongs to the whole process, so the override is removed before other tests
    // look for a font.
    unsetenv("TILEHOP_FONT");

    LogCapture log;
    text.SetFontPath("/no/such/font.ttf");
    // A wrong path set directly gets no fallback, unlike the environment variable.
    EXPECT_FALSE(text.HasFont());
    text.DrawText("x", {10, 10}, 20, Color::White());
    // The second draw is there to show that the error is not repeated.
    text.DrawText("y", {10, 10}, 20, Color::White());
    AddCamera("Main Camera", Color::Black());
    Frame();
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "one error, not one per draw";
    // A working path brings the renderer back after the failure.
    text.SetFontPath(standard);
    EXPECT_TRUE(text.HasFont());
}

#endif
