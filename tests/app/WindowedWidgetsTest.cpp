// The interface widgets in a window: a panel with a curved list (its camera's picture on a
// raw image), a clock face drawn by the clock program, a sweeping title and a frame-rate
// text. The picture is saved (TILEHOP_WIDGETS_SHOT, else the test's temporary folder) to
// look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "visuals/VisualsComponents.h"
#include "visuals/ui/ClockImage.h"
#include "visuals/ui/CurvedListRawImage.h"
#include "visuals/ui/FpsCounter2.h"
#include "visuals/ui/TextAnimation.h"
#include "visuals/ui/curvedListStuff.h"

namespace tilehop {

namespace {

using windowtest::Rgb;

// A grey disc on transparent pixels.
std::shared_ptr<engine::Texture> FaceTexture(int size) {
    auto texture = std::make_shared<engine::Texture>("ClockFace", size, size);
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 0);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 128;
            p[3] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    }
    texture->SetPixels32(std::move(rgba));
    return texture;
}

class WindowedWidgetsTest : public windowtest::WindowTest {
  protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        RegisterVisualsComponents();
        WindowTest::SetUp();
    }

    engine::GameObject* Element(const char* name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size) {
        engine::GameObject* go = world_->CreateGameObject(name);
        go->transform()->SetParent(parent, false);
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }

    // The panel: a dark backing, the list on the left, the clock on the right, a title on top.
    void BuildPanel() {
        AddCamera("Main Camera", {0.1f, 0.1f, 0.15f, 1});

        // The list's own camera looks at three coloured rows away from the main camera.
        listCamera = AddCamera("List Camera", {0.23f, 0.23f, 0.23f, 0}, -1.0f);
        listCamera->transform()->SetPosition({100, 0, -5});
        listCamera->orthographic = true;
        listCamera->orthographicSize = 2.0f;
        listCamera->SetEnabled(false);  // the list draws it
        listRaw = listCamera->gameObject()->AddComponent<CurvedListRawImage>();
        listRaw->material = std::make_shared<engine::Material>("UI/ListBlur");
        const engine::Color rows[3] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}};
        for (int i = 0; i < 3; ++i)
            AddMesh(engine::PrimitiveMeshes::Quad(), rows[i], {100, 1.2f * static_cast<float>(i - 1), 0},
                    {3.0f, 0.9f, 1}, "Unlit");

        engine::GameObject* canvasObject = world_->CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>()->scaleFactor = 1.0f;
        engine::Transform* root = canvasObject->transform();

        auto* panel = Element("Panel", root, {0, 0}, {300, 220})->AddComponent<engine::Image>();
        panel->color = {0.05f, 0.05f, 0.3f, 1};

        engine::GameObject* list = Element("List", panel->transform(), {-65, -10}, {140, 160});
        list->AddComponent<engine::RawImage>();
        list->AddComponent<curvedListStuff>()->camera = listCamera;

        clock = Element("Clock", panel->transform(), {75, -10}, {120, 120})->AddComponent<ClockImage>();
        clock->SetSprite(engine::Sprite::Create(FaceTexture(64)));
        clock->preserveAspect = true;
        clockMaterial = std::make_shared<engine::Material>("UI/Clock");
        clockMaterial->SetFloat("_MyTime", 0.25f);
        clock->material = clockMaterial;

        auto* title = Element("Title", panel->transform(), {0, 90}, {280, 30})->AddComponent<TextAnimation>();
        title->text = "WIDGETS";
        title->fontSize = 20;
        title->alignment = engine::TextAnchor::MiddleCenter;

        auto* fps = Element("Fps", panel->transform(), {-90, 70}, {110, 16})->AddComponent<engine::Text>();
        fps->fontSize = 12;
        world_->CreateGameObject("Counter")->AddComponent<FpsCounter2>()->fpsText = fps;
    }

    engine::Camera* listCamera = nullptr;
    CurvedListRawImage* listRaw = nullptr;
    ClockImage* clock = nullptr;
    std::shared_ptr<engine::Material> clockMaterial;
};

TEST_F(WindowedWidgetsTest, PanelShowsTheListAndTheClockFace) {
    BuildPanel();
    for (int i = 0; i < 3; ++i) Frame();
    const char* shot = std::getenv("TILEHOP_WIDGETS_SHOT");
    const std::string path = shot != nullptr ? shot : ::testing::TempDir() + "widgets_panel.png";
    EXPECT_TRUE(engine::Screenshot::Capture(path));

    // The window is 320 x 240, the canvas at scale 1: the clock's middle at (235, 110).
    const Rgb sweptSide = Pixel(235 + 25, 110 + 25);  // between twelve and three o'clock
    const Rgb restSide = Pixel(235 - 25, 110 - 25);   // between six and nine
    EXPECT_GT(sweptSide.r, restSide.r + 10)
        << windowtest::ToString(sweptSide) << " vs " << windowtest::ToString(restSide);
    // Outside the disc the panel shows through the face's transparent corners.
    const Rgb corner = Pixel(235 - 58, 110 - 58);
    EXPECT_TRUE(windowtest::Near(corner, {13, 13, 77}, 6)) << windowtest::ToString(corner);

    // The clock's hand moves with its time: at 0.75 the left half is lit too.
    clockMaterial->SetFloat("_MyTime", 0.75f);
    Frame();
    const Rgb later = Pixel(235 - 25, 110 - 25);
    EXPECT_GT(later.r, restSide.r + 10);

    // The list's camera picture fills the list's rect: its middle row is green, sharp.
    const Rgb middle = Pixel(160 - 65, 110);
    EXPECT_GT(middle.g, middle.r + 60) << windowtest::ToString(middle);
    EXPECT_GT(middle.g, middle.b + 60) << windowtest::ToString(middle);
    // Around the rows the blurred picture lies behind them, opaque; without the blur the
    // list's clear colour (alpha 0) lets the panel show.
    const Rgb margin = Pixel(28, 34);
    EXPECT_FALSE(windowtest::Near(margin, {13, 13, 77}, 6)) << windowtest::ToString(margin);
    listRaw->needToBlur = false;
    Frame();
    const Rgb plain = Pixel(28, 34);
    EXPECT_TRUE(windowtest::Near(plain, {13, 13, 77}, 6)) << windowtest::ToString(plain);
    EXPECT_GT(Pixel(160 - 65, 110).g, 150);
}

}  // namespace
}  // namespace tilehop
