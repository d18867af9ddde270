/*
 * Checks the effect that draws a coloured frame around a module's camera picture and recolours it
 * when the input focus moves. The fixture makes a manager without bindings, one source material
 * and a render hook, and each test builds its camera through MakeFramedCamera. Focus changes go
 * through the manager, whose event reaches the effect. The tests then read the colour from the
 * effect's own material or from the blit recorded while a frame is rendered.
 */
#include "editor/modules/FrameImageEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "../input/EditorInputFixture.h"
#include "editor/modules/CameraWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"

namespace tilehop::editortest {

namespace {

using engine::Color;

// The three colours differ from one another, so a failed comparison tells whether the frame kept
// the source material's colour or took the wrong focus colour.
const Color kOwn{0.3f, 0.3f, 0.3f, 1.0f};
const Color kActive{1.0f, 0.6f, 0.0f, 1.0f};
const Color kInactive{0.2f, 0.2f, 0.2f, 1.0f};

void ExpectColor(const Color& a, const Color& b) {
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
    EXPECT_FLOAT_EQ(a.b, b.b);
    EXPECT_FLOAT_EQ(a.a, b.a);
}

class FrameImageEffectTest : public EditorInputTest {
  protected:
    void SetUp() override {
        EditorInputTest::SetUp();
        MakeManager({});
        frameMaterial = std::make_shared<engine::Material>("Hidden/ViewFrame");
        frameMaterial->SetColor(FrameImageEffect::kFrameColorProperty, kOwn);
        // Without this hook RunFrames would not render through renderWorld, and there would be no
        // blits to look at.
        run.Backend().SetRenderHook([this](engine::World& w) { renderWorld.Render(w); });
    }
    // A camera of the module (or without a window) with the frame effect.
    FrameImageEffect* MakeFramedCamera(bool withWindow = true, SelectedModule module = SelectedModule::Editor2D) {
        engine::GameObject* go = world.CreateGameObject("Framed Camera");
        // The object stays inactive while its components are added and filled in. It is activated
        // last, so the effect starts with its window, material and colours in place.
        go->SetActive(false);
        camera = go->AddComponent<engine::Camera>();
        camera->rect = {0.0f, 0.5f, 1.0f, 0.5f};
        if (withWindow) go->AddComponent<CameraWindow>()->module = module;
        FrameImageEffect* effect = go->AddComponent<FrameImageEffect>();
        effect->material = frameMaterial;
        effect->activeColor = kActive;
        effect->inactiveColor = kInactive;
        go->SetActive(true);
        return effect;
    }
    // Reads the effect's own material, not the shared frameMaterial, and so needs an effect that
    // has already been activated.
    static Color FrameColor(const FrameImageEffect& effect) {
        return effect.FrameMaterial()->GetColor(FrameImageEffect::kFrameColorProperty);
    }

    std::shared_ptr<engine::Material> frameMaterial;
    engine::RenderWorld renderWorld;
    engine::Camera* camera = nullptr;
};

TEST_F(FrameImageEffectTest, FrameColourFollowsTheFocusOnItsOwnCopy) {
    FrameImageEffect* effect = MakeFramedCamera();
    ASSERT_NE(effect->FrameMaterial(), nullptr);
    EXPECT_NE(effect->FrameMaterial(), frameMaterial);
    EXPECT_EQ(effect->FrameColorId(), engine::Shader::PropertyToID("_FrameColor"));
    ExpectColor(FrameColor(*effect), kOwn);  // before the first change

    struct Step {
        SelectedModule focus;
        Color expected;
    };
    // The focus leaves the camera's module and returns to it, so the change is checked in both
    // directions. None counts as unfocused, just like another module.
    for (const Step& s : {Step{SelectedModule::Editor2D, kActive}, Step{SelectedModule::Curvy, kInactive},
                          Step{SelectedModule::None, kInactive}, Step{SelectedModule::Editor2D, kActive}}) {
        SCOPED_TRACE(static_cast<int>(s.focus));
        manager->ChangeSelectedInputModule(s.focus);
        ExpectColor(FrameColor(*effect), s.expected);
    }
    // The source material must keep its colour. Effects that share it would otherwise recolour
    // each other's frames.
    ExpectColor(frameMaterial->GetColor(FrameImageEffect::kFrameColorProperty), kOwn);
}

TEST_F(FrameImageEffectTest, WithoutAWindowTheColourStays) {
    FrameImageEffect* effect = MakeFramedCamera(false);
    // This is the module that would light up a framed camera with a window. Without a window there
    // is no module to compare with the focus, so not even the inactive colour is applied.
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);
    ExpectColor(FrameColor(*effect), kOwn);
}

TEST_F(FrameImageEffectTest, TheCamerasPictureGoesToTheScreenThroughTheFrame) {
    MakeFramedCamera();
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);
    run.RunFrames(1);
    ASSERT_EQ(renderWorld.Blits().size(), 1u);
    const engine::BlitCall& blit = renderWorld.Blits()[0];
    EXPECT_EQ(blit.camera.Get(), camera);
    EXPECT_EQ(blit.destination, nullptr);
    ASSERT_NE(blit.source, nullptr);
    // The picture is as large as the camera's part of the screen: the rect covers the full width
    // and half the height, so 1280 by 720 gives 1280 by 360.
    EXPECT_EQ(blit.source->Width(), 1280);
    EXPECT_EQ(blit.source->Height(), 360);
    ASSERT_NE(blit.properties, nullptr);
    EXPECT_EQ(blit.properties->GetShader()->Name(), "Hidden/ViewFrame");
    ExpectColor(blit.properties->GetColor("_FrameColor"), kActive);
}

TEST_F(FrameImageEffectTest, ADestroyedEffectRemovesItsHandler) {
    const size_t before = manager->onChangedSelectedInputModule.Count();
    FrameImageEffect* effect = MakeFramedCamera();
    EXPECT_EQ(manager->onChangedSelectedInputModule.Count(), before + 1);
    // The destruction is given one frame to take effect before the handlers are counted again.
    engine::Destroy(effect->gameObject());
    run.RunFrames(1);
    EXPECT_EQ(manager->onChangedSelectedInputModule.Count(), before);
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);  // reaches no destroyed effect
}

}  // namespace

}  // namespace tilehop::editortest
