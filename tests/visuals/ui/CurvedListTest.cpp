/*
 * Follows a list that its own camera draws into a render texture, which is blurred through smaller
 * textures and shown by a raw image. The curvedListStuff component makes the target and has the
 * disabled camera draw, and the CurvedListRawImage on the camera's object does the blur. The tests
 * read the outcome from two records: the clears, passes and blits kept by the render world, and
 * the log of render texture operations. That log is static and outlives a test, so it is cleared
 * during set-up and again where only later entries should count.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "visuals/ui/CurvedListRawImage.h"
#include "visuals/ui/curvedListStuff.h"

namespace tilehop {
namespace {

using LogOp = engine::RenderTexture::Op;

class CurvedListTest : public WidgetsTest {
  protected:
    // The base set-up comes first because it creates the runner whose hook is set here. The new
    // hook renders the world before collecting the interface, whereas the base one only collects;
    // without the render call there would be no clears, passes or blits to inspect.
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RenderTexture::ClearLog();
        runner->Backend().SetRenderHook([this](engine::World& w) {
            renderWorld.Render(w);
            ui.Collect(w);
        });
    }
    // A list image of that size on a canvas of that scale, and its camera (disabled: the
    // list draws it).
    void Build(engine::Vector2 size, float scale) {
        // The scaler goes onto the fixture's one canvas, so a test that builds twice has to remove
        // it in between, along with the camera and the list.
        auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->scaleFactor = scale;
        engine::GameObject* camObject = world.CreateGameObject("List Camera");
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        listRaw = camObject->AddComponent<CurvedListRawImage>();
        listRaw->material = material;
        engine::GameObject* list = Element("List", size);
        image = list->AddComponent<engine::RawImage>();
        // Deliberately not white, so that the later check for white proves the component has reset
        // the tint.
        image->color = {0.2f, 0.2f, 0.2f, 1};
        stuff = list->AddComponent<curvedListStuff>();
        stuff->camera = camera;
    }
    // Holds the passes of the latest frame only: after two frames the tests still expect a single
    // sequence.
    std::vector<int> BlitPasses() const {
        std::vector<int> passes;
        for (const engine::BlitCall& b : renderWorld.Blits()) passes.push_back(b.pass);
        return passes;
    }
    // Keeps log order and repeats, so the result can be compared with an exact sequence of
    // operations.
    std::vector<const engine::RenderTexture*> Logged(LogOp op) const {
        std::vector<const engine::RenderTexture*> out;
        for (const auto& e : engine::RenderTexture::Log())
            if (e.op == op) out.push_back(e.texture);
        return out;
    }
    // Finds the size and depth a texture was created with, or null if the log has no such entry.
    // The pointer leads into the log, so don't keep it past a ClearLog.
    const engine::RenderTexture::LogEntry* Created(const engine::Texture* texture) const {
        for (const auto& e : engine::RenderTexture::Log())
            if (e.op == LogOp::Create && e.texture == texture) return &e;
        return nullptr;
    }

    engine::RenderWorld renderWorld;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("UI/ListBlur");
    engine::Camera* camera = nullptr;
    CurvedListRawImage* listRaw = nullptr;
    engine::RawImage* image = nullptr;
    curvedListStuff* stuff = nullptr;
};

TEST_F(CurvedListTest, ListAtCanvasScaleRendersAtPixelSizeAndBlursAtAFifth) {
    Build({500, 300}, 1.5f);
    Frames(1);
    const auto target = std::dynamic_pointer_cast<engine::RenderTexture>(camera->TargetTexture());
    ASSERT_TRUE(target);
    // The canvas scale turns units into pixels: 500 x 1.5 = 750 and 300 x 1.5 = 450.
    EXPECT_EQ(target->Width(), 750);
    EXPECT_EQ(target->Height(), 450);
    EXPECT_EQ(target->Depth(), 24);
    EXPECT_EQ(target->Format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(image->texture.shared(), target);
    EXPECT_EQ(image->color, engine::Color::White());

    // Stops here if a blur texture is missing, since the lines below compare their raw pointers
    // and a null would only confuse the later failures.
    ASSERT_TRUE(listRaw->Temp() && listRaw->Kis1() && listRaw->Kis2());
    const struct {
        // The temporary copy has the full size of the target; the two blur textures have a fifth
        // of each side, 750 x 0.2 = 150 and 450 x 0.2 = 90.
        const engine::Texture* texture;
        int width, height;
    } sizes[] = {{target.get(), 750, 450},
                 {listRaw->Temp().get(), 750, 450},
                 {listRaw->Kis1().get(), 150, 90},
                 {listRaw->Kis2().get(), 150, 90}};
    for (const auto& s : sizes) {
        const engine::RenderTexture::LogEntry* e = Created(s.texture);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->width, s.width);
        EXPECT_EQ(e->height, s.height);
        EXPECT_EQ(e->depth, 24);
    }

    // Cleared with the list's colour, drawn once, then blurred in place.
    ASSERT_FALSE(renderWorld.Clears().empty());
    EXPECT_EQ(renderWorld.Clears()[0].target, target);
    EXPECT_EQ(renderWorld.Clears()[0].colorValue, listRaw->clearColor);
    EXPECT_EQ(renderWorld.Clears()[0].depthValue, 1.0f);
    ASSERT_EQ(renderWorld.Passes().size(), 1u);
    EXPECT_EQ(renderWorld.Passes()[0].camera.Get(), camera);
    const auto& commands = renderWorld.Commands();
    // One clear, one camera pass and the seven blits listed below. The blur has to follow the
    // camera pass, as it reads what that pass has drawn.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, engine::FrameCommand::Kind::Clear);
    EXPECT_EQ(commands[1].kind, engine::FrameCommand::Kind::Camera);

    const engine::Texture* src = target.get();
    const engine::Texture* temp = listRaw->Temp().get();
    const engine::Texture* kis1 = listRaw->Kis1().get();
    const engine::Texture* kis2 = listRaw->Kis2().get();
    struct Expected {
        const engine::Texture* source;
        const engine::Texture* destination;
        int pass;
        engine::Vector4 dir;  // "_Dir" at the blit (blur rounds only)
    };
    const engine::Vector4 across{1, 0, 0, 0}, down{0, 1, 0, 0};
    // Pass 1 goes from the target to the full-size temporary, and a blit without material shrinks
    // that into the first small texture. Each of the two rounds then runs across into the second
    // and down back into the first. Pass 2 writes into the target again, which is why the image
    // can go on showing the same texture.
    const Expected expected[] = {
        {src, temp, 1, {}},      {temp, kis1, -1, {}},  {kis1, kis2, 0, across}, {kis2, kis1, 0, down},
        {kis1, kis2, 0, across}, {kis2, kis1, 0, down}, {temp, src, 2, {}},
    };
    const auto& blits = renderWorld.Blits();
    ASSERT_EQ(blits.size(), std::size(expected));
    for (size_t i = 0; i < blits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blits[i].source.get(), expected[i].source);
        EXPECT_EQ(blits[i].destination.get(), expected[i].destination);
        EXPECT_EQ(blits[i].pass, expected[i].pass);
        // A pass of -1 stands for a blit without a material.
        EXPECT_EQ(blits[i].material, expected[i].pass < 0 ? nullptr : material);
        if (expected[i].pass == 0) {
            // One material serves every round with a changing direction, so a blit must carry the
            // values it was issued with; reading the material afterwards would give the last
            // direction for all of them.
            EXPECT_EQ(blits[i].properties->GetVector("_Dir"), expected[i].dir);
        }
    }
    // A round ends in the first small texture, so that is the one the final pass has to combine,
    // whatever the number of rounds.
    EXPECT_EQ(blits.back().properties->GetTexture("_Blurred").get(), kis1);
    // Every target is discarded before it is written.
    EXPECT_EQ(Logged(LogOp::Discard),
              (std::vector<const engine::RenderTexture*>{listRaw->Temp().get(), target.get(), listRaw->Kis1().get(),
                                                         listRaw->Kis1().get(), listRaw->Kis2().get(),
                                                         listRaw->Kis1().get(), listRaw->Kis2().get()}));
    // A blur texture left active would catch whatever is drawn next.
    EXPECT_EQ(engine::Graphics::ActiveRenderTarget(), nullptr);

    // The blur targets are made once.
    engine::RenderTexture::ClearLog();
    // The log was emptied just before, so a texture created again in either frame would show up
    // here.
    Frames(2);
    EXPECT_TRUE(Logged(LogOp::Create).empty());
    EXPECT_EQ(BlitPasses(), (std::vector<int>{1, -1, 0, 0, 0, 0, 2}));
}

TEST_F(CurvedListTest, BlurSettingsChooseThePasses) {
    struct Case {
        const char* what;
        int iterations;
        bool blur;
        bool withMaterial;
        std::vector<int> passes;
    };
    // Each round adds two blits of pass 0, one per direction: one round gives 1, -1, 0, 0, 2.
    const Case cases[] = {
        {"no rounds: the downscaled copy is the blur", 0, true, true, {1, -1, 2}},
        {"one round", 1, true, true, {1, -1, 0, 0, 2}},
        {"blur off", 2, false, true, {}},
        {"no material: shown unblurred", 2, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({400, 200}, 1.0f);
        listRaw->blurIterations = c.iterations;
        listRaw->needToBlur = c.blur;
        // Clears only the component's reference; the fixture keeps its material for the next case.
        if (!c.withMaterial) listRaw->material = nullptr;
        Frames(2);
        EXPECT_EQ(BlitPasses(), c.passes);
        // The temporary appears only when a blur really runs, so switched-off blurring costs no
        // extra textures.
        EXPECT_EQ(listRaw->Temp() != nullptr, c.blur && c.withMaterial);
        // Drawn either way.
        EXPECT_EQ(renderWorld.Passes().size(), 1u);
        // Destroyed at once rather than at the end of a frame, so the next case starts with no
        // second list, camera or scaler.
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(stuff->gameObject());
        engine::DestroyImmediate(canvas->gameObject()->GetComponent<engine::CanvasScaler>());
    }
    // Counted over all four cases of two frames each, so a warning that came back every frame
    // would fail here.
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u);
}

TEST_F(CurvedListTest, ZeroSizesNeverDivideOrMakeEmptyTargets) {
    // A width of 0 stays 0 at any scale, while the height becomes 300 x 1.5 = 450; both appear in
    // the logged error.
    Build({0, 300}, 1.5f);
    Frames(2);
    EXPECT_FALSE(camera->TargetTexture());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "0 x 450 pixels"));
    EXPECT_TRUE(renderWorld.Passes().empty());
    // The log is empty altogether: the size is refused before any texture is made, and the blur
    // makes none of its own.
    EXPECT_TRUE(engine::RenderTexture::Log().empty());

    EXPECT_EQ(curvedListStuff::TargetSize({500, 300}, 1.5f), (ListTargetSize{750, 450}));
    // TargetSize may itself return a zero side, 0.2 becoming 0, so its caller has to check the
    // result before making a target.
    EXPECT_EQ(curvedListStuff::TargetSize({333.3f, 0.2f}, 1.0f), (ListTargetSize{333, 0}));
    // A rate that rounds a side to nothing still gives a 1-pixel blur target.
    EXPECT_EQ(CurvedListRawImage::BlurSize(750, 0.2f), 150);
    // 2 x 0.2 = 0.4 would round to 0 and is raised to 1, unlike in TargetSize.
    EXPECT_EQ(CurvedListRawImage::BlurSize(2, 0.2f), 1);
    EXPECT_EQ(CurvedListRawImage::BlurSize(750, 0.0f), 1);
}

TEST_F(CurvedListTest, ShowsOnlyRenderTargets) {
    Build({500, 300}, 1.0f);
    Frames(1);
    auto picture = std::make_shared<engine::Texture>("picture", 16, 16);
    // A plain texture takes the place of the render target after the first frame. The list must
    // then neither draw nor blur, and must not put its own target back.
    image->texture = picture;
    Frames(1);
    EXPECT_TRUE(renderWorld.Passes().empty());
    EXPECT_TRUE(renderWorld.Blits().empty());
    EXPECT_EQ(image->texture.shared(), picture);
}

TEST_F(CurvedListTest, DestroyingReleasesTheCameraTargetOrLogsWhyNot) {
    Build({500, 300}, 1.0f);
    Frames(1);
    const auto target = std::dynamic_pointer_cast<engine::RenderTexture>(camera->TargetTexture());
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->IsCreated());
    // Only the list goes; the camera and the blur component on it live on, which is why the log
    // shows the release of the target and of nothing else.
    engine::DestroyImmediate(stuff->gameObject());
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(Logged(LogOp::Release), (std::vector<const engine::RenderTexture*>{target.get()}));
    // Also makes sure that the same message, when found at the end, comes from the second list.
    EXPECT_FALSE(log.Contains("CurvedListStuff. OnDestroy. Error."));

    // The camera gone first: nothing to release.
    engine::GameObject* list = Element("List 2", {100, 100});
    list->AddComponent<engine::RawImage>();
    list->AddComponent<curvedListStuff>()->camera = camera;
    // Gives the second list a frame to start up before its camera disappears.
    Frames(1);
    // The order is the point: the camera must be gone before the list, so that the list's clean-up
    // finds no camera and logs the error instead of failing on it.
    engine::DestroyImmediate(camera->gameObject());
    engine::DestroyImmediate(list);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "CurvedListStuff. OnDestroy. Error."));
}

}  // namespace
}  // namespace tilehop
