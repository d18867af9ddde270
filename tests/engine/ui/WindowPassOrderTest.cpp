// The window draws cameras and canvases as one ordered list of passes: a canvas drawn with a
// lower camera lies below a higher camera's models, overlays lie over every camera, and the
// list the window draws is the one FramePasses builds from the frame and the interface.
#if TILEHOP_HAS_WINDOW
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderWorld.h"
#include "engine/sdl/WindowFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FramePasses.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

using namespace windowtest;

namespace {

constexpr int kModelLayer = 31;

class WindowPassOrderTest : public WindowTest {
  protected:
    // A panel as the menu builds one: the scene camera, an overlay canvas holding a panel whose
    // background is a nested canvas drawn with a camera below the models' camera, the models'
    // camera over it, and a button of the overlay over part of the model.
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        scene = AddCamera("Main Camera", {0, 0, 0, 1}, 0.0f);
        scene->cullingMask = ~(1u << kModelLayer);
        below = AddCamera("Background Camera", {0, 0, 0, 1}, 1.0f);
        below->clearFlags = CameraClearFlags::Nothing;
        below->cullingMask = 0;
        models = AddCamera("Model Camera", {0, 0, 0, 1}, 2.0f);
        models->clearFlags = CameraClearFlags::Depth;
        models->cullingMask = 1u << kModelLayer;
        AddMesh(PrimitiveMeshes::Cube(), {1, 0, 0, 1}, {0, 0, 0}, {2, 2, 2}, "Unlit", kModelLayer);

        overlay = world_->CreateGameObject("Menu")->AddComponent<Canvas>();
        GameObject* panel = Child("Panel", overlay->transform(), 0, 0, kWidth, kHeight);
        GameObject* background = Child("Background", panel->transform(), 0, 0, kWidth, kHeight);
        nested = background->AddComponent<Canvas>();
        nested->overrideSorting = true;
        nested->renderMode = RenderMode::ScreenSpaceCamera;
        nested->worldCamera = below;
        background->AddComponent<Image>()->color = {0, 1, 0, 1};
        Child("Button", panel->transform(), kWidth / 2, 0, kWidth, kHeight)->AddComponent<Image>()->color = {0, 0, 1,
                                                                                                             1};
    }
    GameObject* Child(const char* name, Transform* parent, float x0, float y0, float x1, float y1) {
        GameObject* go = world_->CreateGameObject(name);
        go->transform()->SetParent(parent, false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x0, y0});
        rt->SetSizeDelta({x1 - x0, y1 - y0});
        return go;
    }
    // The passes as names: a camera's name or a canvas's object name, "GUI" last.
    std::vector<std::string> Order() const {
        FramePasses passes;
        passes.Build(backend_->Frame(), backend_->Interface());
        std::vector<std::string> out;
        for (const FramePass& p : passes.Passes()) {
            if (p.kind == FramePass::Kind::Commands) {
                out.push_back(p.camera ? p.camera->gameObject()->Name() : "before cameras");
            } else if (p.kind == FramePass::Kind::Canvas) {
                out.push_back(backend_->Interface().Canvases()[p.first]->gameObject()->Name());
            } else {
                out.push_back("GUI");
            }
        }
        return out;
    }

    Camera* scene = nullptr;
    Camera* below = nullptr;
    Camera* models = nullptr;
    Canvas* overlay = nullptr;
    Canvas* nested = nullptr;
};

TEST_F(WindowPassOrderTest, TheModelsLieBetweenThePanelsBackgroundAndItsButtons) {
    ASSERT_NO_FATAL_FAILURE(Frame());
    EXPECT_EQ(Order(), (std::vector<std::string>{"Main Camera", "Background Camera", "Background", "Model Camera",
                                                 "Menu", "GUI"}));
    struct Case {
        const char* where;
        int x, y;
        Rgb want;
    };
    const Case cases[] = {
        {"the model over the background", kWidth / 2 - 10, kHeight / 2, {255, 0, 0}},
        {"the button over the model", kWidth / 2 + 10, kHeight / 2, {0, 0, 255}},
        {"the background over the scene", 5, 5, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Pixel(c.x, c.y), c.want)) << c.where << ": " << ToString(Pixel(c.x, c.y));
    }

    // Without its own place the background is part of the overlay again: over the model.
    nested->overrideSorting = false;
    ASSERT_NO_FATAL_FAILURE(Frame());
    EXPECT_EQ(Order(), (std::vector<std::string>{"Main Camera", "Background Camera", "Model Camera", "Menu", "GUI"}));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 10, kHeight / 2), {0, 255, 0}))
        << ToString(Pixel(kWidth / 2 - 10, kHeight / 2));
}

TEST_F(WindowPassOrderTest, CameraCanvasesFollowTheirCameraAndOverlaysComeLast) {
    // The whole menu canvas drawn with the lowest camera: the background, in its own later
    // place, and the model now cover the button.
    overlay->renderMode = RenderMode::ScreenSpaceCamera;
    overlay->worldCamera = scene;
    ASSERT_NO_FATAL_FAILURE(Frame());
    EXPECT_EQ(Order(), (std::vector<std::string>{"Main Camera", "Menu", "Background Camera", "Background",
                                                 "Model Camera", "GUI"}));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 10, kHeight / 2), {255, 0, 0}))
        << ToString(Pixel(kWidth / 2 + 10, kHeight / 2));
    EXPECT_TRUE(Near(Pixel(kWidth - 5, 5), {0, 255, 0})) << ToString(Pixel(kWidth - 5, 5));

    // A canvas drawn with a switched-off camera is hidden with it.
    models->SetEnabled(false);
    nested->worldCamera = models;
    ASSERT_NO_FATAL_FAILURE(Frame());
    EXPECT_EQ(Order(), (std::vector<std::string>{"Main Camera", "Menu", "Background Camera", "GUI"}))
        << "the background goes with its camera";
}

TEST_F(WindowPassOrderTest, AnOverlayAfterACameraOfPartOfTheWindowDrawsOnTheWholeWindow) {
    // The last camera keeps its pixel rect as the scissor; the overlay's first batch (the
    // button, on the right half) must not be cut to it.
    models->rect = {0.0f, 0.0f, 0.5f, 0.5f};
    ASSERT_NO_FATAL_FAILURE(Frame());
    for (const auto& [x, y] : {std::pair{kWidth - 5, 5}, std::pair{kWidth - 5, kHeight - 5}}) {
        EXPECT_TRUE(Near(Pixel(x, y), {0, 0, 255})) << x << "," << y << ": " << ToString(Pixel(x, y));
    }
}

}  // namespace
#endif
