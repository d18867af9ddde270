// World-space text labels are drawn by the cameras whose culling mask holds their layer,
// each inside its camera's viewport and hidden by what lies in front of them in that camera.
#if TILEHOP_HAS_WINDOW
#include <string>

#include "WindowFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/TextRenderer.h"

using namespace windowtest;

namespace {

constexpr int kLabelLayer = 8;

class WindowTextLabelViewportTest : public WindowTest {
  protected:
    // Two cameras looking at the origin: one over the left half of the window, one over the
    // right half, both seeing the default layer.
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(backend_->Text().HasFont()) << "no font at " << TextRenderer::FindFontPath();
        left = AddCamera("Left Camera", Color::Black(), 0.0f);
        left->rect = {0.0f, 0.0f, 0.5f, 1.0f};
        right = AddCamera("Right Camera", Color::Black(), 1.0f);
        right->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    }

    TextMesh* AddLabel(Vector3 position, int layer) {
        GameObject* go = world_->CreateGameObject("Label");
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        auto* mesh = go->AddComponent<TextMesh>();
        mesh->text = "888";
        mesh->fontSize = 40;
        mesh->color = Color::Red();
        return mesh;
    }

    // Label pixels (strong red over little green) inside [x0, x1) × [y0, y1).
    int RedIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                const Rgb c = Pixel(x, y);
                if (c.r > 128 && c.g < 64) ++n;
            }
        return n;
    }
    int RedLeft() const { return RedIn(0, 0, kWidth / 2, kHeight); }
    int RedRight() const { return RedIn(kWidth / 2, 0, kWidth, kHeight); }

    Camera* left = nullptr;
    Camera* right = nullptr;
};

TEST_F(WindowTextLabelViewportTest, ALabelShowsOnlyInTheViewportsOfTheCamerasThatSeeItsLayer) {
    struct Case {
        const char* name;
        bool leftSees, rightSees;
    };
    const Case cases[] = {
        {"left only", true, false},
        {"right only", false, true},
        {"both", true, true},
        {"neither", false, false},
    };
    AddLabel({0, 0, 0}, kLabelLayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        left->cullingMask = c.leftSees ? ~0u : ~(1u << kLabelLayer);
        right->cullingMask = c.rightSees ? ~0u : ~(1u << kLabelLayer);
        Frame();
        if (c.leftSees) {
            const Vector3 at = left->WorldToScreenPoint({0, 0, 0});
            ASSERT_GT(at.x, 0.0f);
            ASSERT_LT(at.x, kWidth / 2.0f) << "the point lies in the left viewport";
            EXPECT_GT(RedIn(static_cast<int>(at.x) - 40, static_cast<int>(at.y) - 25, static_cast<int>(at.x) + 40,
                            static_cast<int>(at.y) + 25),
                      50)
                << "centred on the left camera's screen point";
        } else {
            EXPECT_EQ(RedLeft(), 0);
        }
        if (c.rightSees) {
            EXPECT_GT(RedRight(), 50);
        } else {
            EXPECT_EQ(RedRight(), 0);
        }
    }
}

// A label whose text reaches past its camera's viewport is cut at the viewport's edge, and a
// camera that does not see it leaves its own viewport free of it, though the text would cross.
TEST_F(WindowTextLabelViewportTest, ALabelAtAViewportsEdgeIsClippedToIt) {
    right->cullingMask = ~(1u << kLabelLayer);
    // Just left of the left viewport's right edge: half the text's box lies beyond it.
    const Vector3 edge = left->ScreenToWorldPoint({kWidth / 2.0f - 4.0f, kHeight / 2.0f, 5.0f});
    AddLabel(edge, kLabelLayer);
    Frame();
    EXPECT_GT(RedIn(kWidth / 2 - 40, 0, kWidth / 2, kHeight), 10) << "the part inside shows";
    EXPECT_EQ(RedRight(), 0) << "nothing past the edge";
}

// A label is depth tested against its camera's picture: a cube in front of its point hides
// it, a cube behind it does not.
TEST_F(WindowTextLabelViewportTest, ALabelIsHiddenByWhatLiesInFrontOfItInItsCamera) {
    struct Case {
        const char* name;
        float cubeZ;  // the cameras look along +z from z = -5; the label is at z = 0
        bool shows;
    };
    const Case cases[] = {{"cube in front", -2.0f, false}, {"cube behind", 2.0f, true}};
    right->cullingMask = 0;
    AddLabel({0, 0, 0}, kLabelLayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* cube = AddMesh(PrimitiveMeshes::Cube(), Color::Blue(), {0, 0, c.cubeZ}, {3, 3, 0.5f}, "Unlit");
        Frame();
        const Vector3 at = left->WorldToScreenPoint({0, 0, 0});
        const int n = RedIn(static_cast<int>(at.x) - 40, static_cast<int>(at.y) - 25, static_cast<int>(at.x) + 40,
                            static_cast<int>(at.y) + 25);
        if (c.shows) {
            EXPECT_GT(n, 50);
        } else {
            EXPECT_EQ(n, 0);
            EXPECT_TRUE(Near(PixelAt(*left, {0, 0, 0}), {0, 0, 255}, 8)) << "the cube is drawn there";
        }
        world_->DestroyImmediate(cube);
    }
}

}  // namespace
#endif
