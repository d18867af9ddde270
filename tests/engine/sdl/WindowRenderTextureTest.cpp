// Render textures, blits and image effects drawn by the window backend.
#if TILEHOP_HAS_WINDOW
#include "WindowFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/RenderTexture.h"

using namespace windowtest;

namespace {

// Blits a chosen texture (else the camera's own picture) onto the destination through a
// material pass.
class BlitEffect : public Component, public IImageEffect {
    ENGINE_COMPONENT(BlitEffect)
  public:
    // A null texture selects the camera's own picture, so replacing the picture takes an explicit
    // assignment.
    std::shared_ptr<Texture> from;
    std::shared_ptr<Material> material;
    int pass = -1;
    void OnRenderImage(Camera&, const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<Texture>& destination) override {
        // The material may be null here: the first test sets none and expects an unchanged copy.
        Graphics::Blit(from ? from : std::static_pointer_cast<Texture>(source), destination, material, pass);
    }
};

class WindowRenderTextureTest : public WindowTest {
  protected:
    Rgb Centre() const { return Pixel(kWidth / 2, kHeight / 2); }
    Rgb Corner() const { return Pixel(2, 2); }
};

// One frame must be enough for both steps. The list camera has to fill the target before the main
// camera's image effect reads it, or the blit would show an empty texture.
TEST_F(WindowRenderTextureTest, ACameraDrawsIntoItsTargetAndABlitShowsIt) {
    auto target = std::make_shared<RenderTexture>(64, 48, 24);
    Camera* list = AddCamera("list camera", Color{0, 1, 0, 1}, -1.0f);
    list->SetTargetTexture(target);
    AddMesh(PrimitiveMeshes::Cube(), Color{1, 0, 0, 1}, {0, 0, 0}, {1, 1, 1}, "Unlit");
    Camera* main = AddCamera("Main Camera", Color{0, 0, 1, 1});
    auto* effect = main->gameObject()->AddComponent<BlitEffect>();
    effect->from = target;
    Frame();
    // The main camera's own picture (blue) is replaced by the list camera's (green, red cube).
    EXPECT_TRUE(Near(Corner(), {0, 255, 0}, 8)) << ToString(Corner());
    // The target is stretched over the whole window, so the window's centre shows the target's
    // centre, where the cube at the origin lands, and the corner shows the target's clear colour.
    EXPECT_TRUE(Near(Centre(), {255, 0, 0}, 8)) << ToString(Centre());
    EXPECT_GE(backend_->Stats().blits, 1);

    // Without the effect the main camera draws straight to the screen again.
    effect->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(Corner(), {0, 0, 255}, 8)) << ToString(Corner());
}

TEST_F(WindowRenderTextureTest, BloomPassesRunTheirOwnPrograms) {
    AddCamera("Main Camera", Color{0, 0, 0, 1});
    AddMesh(PrimitiveMeshes::Cube(), Color{0.5f, 0, 0, 1}, {0, 0, 0}, {1, 1, 1}, "Unlit");
    auto* effect = world_->Find("Main Camera")->AddComponent<BlitEffect>();
    // The cube's red of 0.5 reads back as about 128 (0.5 × 255). The copy pass must keep it, while
    // pass 0 must turn it black, because 0.5 lies below the split of 0.9.
    effect->material = std::make_shared<Material>("Ostrel/Bloom");
    effect->material->SetFloat("_Splitter", 0.9f);
    effect->material->SetFloat("_BlurInt", 1.0f);
    struct Case {
        const char* what;
        int pass;
        Rgb centre;
    };
    for (const Case& c :
         {Case{"plain copy", 5, {128, 0, 0}}, Case{"a dim picture has nothing above the split", 0, {0, 0, 0}}}) {
        effect->pass = c.pass;
        Frame();
        EXPECT_TRUE(Near(Centre(), c.centre, 8)) << c.what << " " << ToString(Centre());
    }
}

TEST_F(WindowRenderTextureTest, TheSceneShadersBendTheWorldPastTheBendStart) {
    AddCamera("Main Camera", Color{0, 0, 1, 1});
    AddMesh(PrimitiveMeshes::Cube(), Color{1, 0, 0, 1}, {0, 0, 0}, {1, 1, 1}, "Unlit");
    struct Case {
        const char* what;
        float drop, start;
        Rgb centre;
    };
    // The cube is 4.5 to 5.5 in front of the camera.
    for (const Case& c : {Case{"no bend", 0.0f, 0.0f, {255, 0, 0}}, Case{"bent down", 0.2f, 0.0f, {0, 0, 255}},
                          Case{"starting behind the cube", 0.2f, 10.0f, {255, 0, 0}}}) {
        // Both values are shader globals and must be set before the frame is drawn. With a start
        // of 0 the cube lies past it and a drop of 0.2 moves it off the centre, leaving the blue
        // background. A start of 10 is beyond the cube's far face at 5.5, so the same drop changes
        // nothing.
        ShaderGlobals::SetFloat("_YCor", c.drop);
        ShaderGlobals::SetFloat("_ZOn", c.start);
        Frame();
        EXPECT_TRUE(Near(Centre(), c.centre, 8)) << c.what << " " << ToString(Centre());
    }
}

}  // namespace
#endif
