/*
 * Renders small scenes with a camera and checks the recorded passes, draws, blits and clears
 * instead of any pixels. Without image effects the camera draws straight to its target; with them
 * the scene goes to an offscreen texture that the effects pass along until the last one writes to
 * the screen. A test effect logs its callbacks to a shared trace and keeps the textures it was
 * given, so both the order and the links of the chain can be compared. Materials, render-texture
 * storage and work recorded before the frame are checked in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// One list is shared by the effects and the camera's after-render listener, so their relative
// order is visible. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Copies its source into its destination through its material's pass, then draws a quad
// into the destination with the same material after changing its colour.
class CopyEffect : public Component, public IImageEffect, public IPostRenderReceiver {
    ENGINE_COMPONENT(CopyEffect)
  public:
    std::shared_ptr<Material> material = std::make_shared<Material>("Test/Effect");
    int pass = 0;
    std::shared_ptr<RenderTexture> seenSource;
    std::shared_ptr<Texture> seenDestination;
    void OnPostRender(Camera&) override { Trace().push_back(std::string(gameObject()->Name()) + ".post"); }
    void OnRenderImage(Camera&, const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<Texture>& destination) override {
        Trace().push_back("effect" + std::to_string(pass));
        // Held as shared pointers, so the textures can still be compared with the recorded passes
        // and blits after the frame is done.
        seenSource = source;
        seenDestination = destination;
        material->SetColor(Color::Red());
        Graphics::Blit(source, destination, material, pass);
        // The colour changes between the blit and the draw on purpose: a record that only pointed
        // at the material would show green for both.
        material->SetColor(Color::Green());
        // No target is passed here. The quad goes to the destination because Blit leaves its
        // destination as the active render target.
        Graphics::DrawMeshNow(PrimitiveMeshes::Quad(), Matrix4x4::Identity(), material, 1);
    }
};

class ImageEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(640, 360);
        // The storage log is static and would otherwise still hold entries from an earlier test.
        RenderTexture::ClearLog();
        Trace().clear();
        camObject = world.CreateGameObject("Main Camera");
        cam = camObject->AddComponent<Camera>();
        cam->onAfterRender.Add([](Camera&) { Trace().push_back("after"); });
        // A single visible object gives exactly one scene draw per camera, which keeps the indices
        // and command lists in the tests predictable.
        GameObject* box = world.CreateGameObject("box");
        box->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Cube());
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Lit"));
    }
    World world;
    RenderWorld rw;
    GameObject* camObject = nullptr;
    Camera* cam = nullptr;
};

TEST_F(ImageEffectTest, WithoutEffectsTheCameraDrawsStraightToItsTarget) {
    rw.Render(world);
    ASSERT_EQ(rw.Passes().size(), 1u);
    // A null target stands for the screen.
    EXPECT_EQ(rw.Passes()[0].target, nullptr);
    ASSERT_EQ(rw.Draws().size(), 1u);
    EXPECT_EQ(rw.Draws()[0].target, nullptr);
    EXPECT_TRUE(rw.Blits().empty());
    EXPECT_EQ(Trace(), std::vector<std::string>{"after"});

    // A disabled effect is no effect.
    camObject->AddComponent<CopyEffect>()->SetEnabled(false);
    rw.Render(world);
    EXPECT_EQ(rw.Draws()[0].target, nullptr);
    EXPECT_TRUE(rw.Blits().empty());
}

TEST_F(ImageEffectTest, EffectsChainFromAnOffscreenSourceToTheScreen) {
    auto* first = camObject->AddComponent<CopyEffect>();
    auto* second = camObject->AddComponent<CopyEffect>();
    // A different pass number tells the second effect apart from the first, in the trace as well
    // as in the blits.
    second->pass = 3;
    rw.Render(world);

    // The scene went into a camera-sized source with depth; the post-render callback drew
    // into it before the chain ran, and the after-render event came last.
    ASSERT_EQ(rw.Passes().size(), 1u);
    const auto& source = rw.Passes()[0].target;
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Width(), 640);
    EXPECT_EQ(source->Height(), 360);
    EXPECT_EQ(source->depthBits, 24);
    EXPECT_EQ(rw.Draws()[0].target, source.get());
    // Both effects also receive the post-render callback, hence two ".post" entries, and both come
    // before the first effect runs.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"Main Camera.post", "Main Camera.post", "effect0", "effect3", "after"}));

    EXPECT_EQ(first->seenSource, source);
    ASSERT_NE(first->seenDestination, nullptr);
    EXPECT_NE(first->seenDestination, source);
    // The links of the chain: the first effect reads the scene and writes an intermediate texture,
    // the second reads that texture, and its null destination is the camera's own target, the
    // screen.
    EXPECT_EQ(second->seenSource, first->seenDestination);
    EXPECT_EQ(second->seenDestination, nullptr);

    ASSERT_EQ(rw.Blits().size(), 2u);
    const BlitCall& b0 = rw.Blits()[0];
    EXPECT_EQ(b0.source, source);
    EXPECT_EQ(b0.destination, first->seenDestination);
    EXPECT_EQ(b0.pass, 0);
    EXPECT_EQ(rw.Blits()[1].pass, 3);
    EXPECT_EQ(rw.Blits()[1].destination, nullptr);
    // Intermediates stay out of the render-texture log.
    EXPECT_TRUE(RenderTexture::Log().empty());

    // The frame's order for a backend: camera, its draw, then per effect its blit and draw.
    std::vector<FrameCommand::Kind> kinds;
    for (const auto& c : rw.Commands()) kinds.push_back(c.kind);
    using K = FrameCommand::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Camera, K::Draw, K::Blit, K::Draw, K::Blit, K::Draw}));
    // Draw 0 is the box; 1 and 2 are the quads drawn by the effects, each into the destination its
    // own effect was given.
    EXPECT_EQ(rw.Draws()[1].target, first->seenDestination.get());
    EXPECT_EQ(rw.Draws()[2].target, nullptr);

    // The next frame reuses the same intermediates.
    rw.Render(world);
    EXPECT_EQ(rw.Passes()[0].target, source);
    EXPECT_EQ(rw.Blits()[0].destination, first->seenDestination);
}

TEST_F(ImageEffectTest, BlitsAndImmediateDrawsKeepTheMaterialAsItWasAtTheCall) {
    auto* effect = camObject->AddComponent<CopyEffect>();
    rw.Render(world);
    ASSERT_EQ(rw.Blits().size(), 1u);
    const BlitCall& b = rw.Blits()[0];
    ASSERT_NE(b.properties, nullptr);
    EXPECT_EQ(b.properties->color(), Color::Red());
    // The source is bound as _MainTex only in the property copy kept with the blit.
    EXPECT_EQ(b.properties->GetTexture("_MainTex"), b.source);
    // The material itself is not given the source.
    EXPECT_EQ(effect->material->GetTexture("_MainTex"), nullptr);
    const DrawCall& quad = rw.Draws().back();
    EXPECT_EQ(quad.pass, 1);
    // The draw shares the material object but has its own property values, so later changes to the
    // material do not alter what was recorded.
    EXPECT_EQ(quad.material, effect->material);
    EXPECT_EQ(quad.Properties().color(), Color::Green());

    // A blit without a material is a plain copy.
    auto a = std::make_shared<RenderTexture>(8, 8);
    auto c = std::make_shared<RenderTexture>(4, 4);
    // This call comes after Render has returned, and it still appears at the end of the blit list.
    Graphics::Blit(a, c);
    EXPECT_EQ(rw.Blits().back().pass, -1);
    EXPECT_EQ(rw.Blits().back().properties, nullptr);
    EXPECT_EQ(Graphics::ActiveRenderTarget(), c);
    // The active target is global state; it is put back to the screen so that it does not carry
    // over into another test.
    Graphics::SetRenderTarget(nullptr);
}

TEST_F(ImageEffectTest, RenderTexturesLogTheirStorage) {
    auto rt = std::make_shared<RenderTexture>(128, 64, 0);
    EXPECT_FALSE(rt->IsCreated());
    rt->Release();  // nothing to release
    EXPECT_TRUE(RenderTexture::Log().empty());
    EXPECT_TRUE(rt->Create());
    // Creating a texture that already exists succeeds without a second log entry.
    EXPECT_TRUE(rt->Create());
    rt->DiscardContents();
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    // A first use creates it again.
    Graphics::Blit(nullptr, rt);
    Graphics::SetRenderTarget(nullptr);
    using Op = RenderTexture::Op;
    std::vector<Op> ops;
    for (const auto& e : RenderTexture::Log()) {
        EXPECT_EQ(e.texture, rt.get());
        EXPECT_EQ(e.width, 128);
        EXPECT_EQ(e.height, 64);
        EXPECT_EQ(e.depth, 0);
        ops.push_back(e.op);
    }
    // Six calls could have touched the storage, but only four entries appear: the release before
    // creation and the repeated Create log nothing. The last Create comes from the blit, which
    // needs storage for its destination.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Create, Op::Discard, Op::Release, Op::Create}));
    EXPECT_TRUE(rt->isRenderTarget);
}

TEST_F(ImageEffectTest, WorkRecordedBeforeTheFrameIsKeptForItsRenderOnly) {
    auto listTarget = std::make_shared<RenderTexture>(100, 50, 24);
    GameObject* listObject = world.CreateGameObject("list camera");
    auto* listCam = listObject->AddComponent<Camera>();
    listCam->SetTargetTexture(listTarget);
    // A disabled camera is skipped by the world render, so its pass appears only because Render()
    // is called by hand below.
    listCam->SetEnabled(false);
    auto blur = std::make_shared<Material>("Test/Blur");

    // As a component's Update would: clear the list's target, render it by hand, blur it.
    Graphics::SetRenderTarget(listTarget);
    Graphics::Clear(true, true, Color::Black());
    listCam->Render();
    Graphics::Blit(listTarget, listTarget, blur, 2);
    Graphics::SetRenderTarget(nullptr);
    rw.Render(world);

    using K = FrameCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : rw.Commands()) kinds.push_back(c.kind);
    // The first Camera and Draw belong to the list camera and the last pair to the main camera,
    // each drawing the same box. The work done by hand stays in call order and ahead of the
    // world's own render.
    EXPECT_EQ(kinds, (std::vector<K>{K::Clear, K::Camera, K::Draw, K::Blit, K::Camera, K::Draw}));
    ASSERT_EQ(rw.Clears().size(), 1u);
    EXPECT_EQ(rw.Clears()[0].target, listTarget);
    EXPECT_EQ(rw.Passes()[0].target, listTarget);
    EXPECT_EQ(rw.Draws()[0].target, listTarget.get());

    // The next frame starts afresh.
    Time::Advance(1.0 / 60.0);
    // Nothing was recorded by hand since the clock moved on, so only the main camera's pass is
    // left.
    rw.Render(world);
    EXPECT_TRUE(rw.Blits().empty());
    EXPECT_TRUE(rw.Clears().empty());
    EXPECT_EQ(rw.Passes().size(), 1u);
}

}  // namespace
