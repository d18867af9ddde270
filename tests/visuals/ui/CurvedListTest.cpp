#include <algorithm>
#include <memory>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "visuals/ui/CurvedListRawImage.h"
#include "visuals/ui/curvedListStuff.h"

namespace tilehop {
namespace {

using Op = ListRenderTargets::Op;

class CurvedListTest : public WidgetsTest {
  protected:
    // A list image of that size on a canvas of that scale, and its camera.
    void Build(engine::Vector2 size, float scale) {
        auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->scaleFactor = scale;
        engine::GameObject* camObject = world.CreateGameObject("List Camera");
        camera = camObject->AddComponent<engine::Camera>();
        listRaw = camObject->AddComponent<CurvedListRawImage>();
        listRaw->material = material;
        engine::GameObject* list = Element("List", size);
        image = list->AddComponent<engine::RawImage>();
        image->color = {0.2f, 0.2f, 0.2f, 1};
        stuff = list->AddComponent<curvedListStuff>();
        stuff->camera = camera;
    }
    std::vector<Op> Ops() const {
        std::vector<Op> ops;
        for (const auto& c : listRaw->Targets().Calls()) ops.push_back(c.op);
        return ops;
    }
    std::vector<int> BlitPasses() const {
        std::vector<int> passes;
        for (const auto& c : listRaw->Targets().Calls())
            if (c.op == Op::Blit) passes.push_back(c.pass);
        return passes;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("UI/ListBlur");
    engine::Camera* camera = nullptr;
    CurvedListRawImage* listRaw = nullptr;
    engine::RawImage* image = nullptr;
    curvedListStuff* stuff = nullptr;
};

TEST_F(CurvedListTest, ListAtCanvasScaleRendersAtPixelSizeAndBlursAtAFifth) {
    Build({500, 300}, 1.5f);
    Frames(1);
    const std::shared_ptr<engine::Texture> target = camera->TargetTexture();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 750);
    EXPECT_EQ(target->Height(), 450);
    EXPECT_TRUE(target->isRenderTarget);
    EXPECT_EQ(target->depthBits, 24);
    EXPECT_EQ(image->texture.shared(), target);
    EXPECT_EQ(image->color, engine::Color::White());

    ASSERT_TRUE(listRaw->Temp() && listRaw->Kis1() && listRaw->Kis2());
    EXPECT_EQ(listRaw->Temp()->Width(), 750);
    EXPECT_EQ(listRaw->Temp()->Height(), 450);
    for (const auto& kis : {listRaw->Kis1(), listRaw->Kis2()}) {
        EXPECT_EQ(kis->Width(), 150);
        EXPECT_EQ(kis->Height(), 90);
        EXPECT_EQ(kis->depthBits, 24);
    }

    // One frame: draw, then blur in place with two rounds, every write after a discard.
    const engine::Texture* src = target.get();
    const engine::Texture* temp = listRaw->Temp().get();
    const engine::Texture* kis1 = listRaw->Kis1().get();
    const engine::Texture* kis2 = listRaw->Kis2().get();
    struct Expected {
        Op op;
        const engine::Texture* source;
        const engine::Texture* target;
        int pass;
    };
    const std::vector<Expected> expected = {
        {Op::SetActive, nullptr, src, -1}, {Op::Clear, src, nullptr, -1},    {Op::Render, src, nullptr, -1},
        {Op::Create, temp, nullptr, -1},   {Op::Create, kis1, nullptr, -1},  {Op::Create, kis2, nullptr, -1},
        {Op::Discard, temp, nullptr, -1},  {Op::Blit, src, temp, 1},         {Op::Discard, src, nullptr, -1},
        {Op::Discard, kis1, nullptr, -1},  {Op::Blit, temp, kis1, -1},       {Op::Blit, kis1, kis2, 0},
        {Op::Discard, kis1, nullptr, -1},  {Op::Blit, kis2, kis1, 0},        {Op::Discard, kis2, nullptr, -1},
        {Op::Blit, kis1, kis2, 0},         {Op::Discard, kis1, nullptr, -1}, {Op::Blit, kis2, kis1, 0},
        {Op::Discard, kis2, nullptr, -1},  {Op::Blit, temp, src, 2},         {Op::SetActive, src, nullptr, -1},
    };
    const auto& calls = listRaw->Targets().Calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, expected[i].op);
        EXPECT_EQ(calls[i].source, expected[i].source);
        EXPECT_EQ(calls[i].target, expected[i].target);
        if (calls[i].op == Op::Blit) {
            EXPECT_EQ(calls[i].pass, expected[i].pass);
            EXPECT_EQ(calls[i].material, expected[i].pass < 0 ? nullptr : material.get());
        }
    }
    EXPECT_EQ(material->GetTexture("_Blurred"), listRaw->Kis1());
    EXPECT_EQ(material->GetVector("_Dir"), (engine::Vector4{0, 1, 0, 0}));

    // The blur targets are made once.
    listRaw->Targets().ClearCalls();
    Frames(2);
    for (Op op : Ops()) EXPECT_NE(op, Op::Create);
    EXPECT_EQ(BlitPasses(), (std::vector<int>{1, -1, 0, 0, 0, 0, 2, 1, -1, 0, 0, 0, 0, 2}));
}

TEST_F(CurvedListTest, BlurSettingsChooseThePasses) {
    struct Case {
        const char* what;
        int iterations;
        bool blur;
        bool withMaterial;
        std::vector<int> passes;
    };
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
        if (!c.withMaterial) listRaw->material = nullptr;
        Frames(2);
        EXPECT_EQ(BlitPasses(), [&] {
            std::vector<int> twice = c.passes;
            twice.insert(twice.end(), c.passes.begin(), c.passes.end());
            return twice;
        }());
        EXPECT_EQ(listRaw->Temp() != nullptr, c.blur && c.withMaterial);
        // Drawn either way.
        const std::vector<Op> ops = Ops();
        EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::Render), 2);
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(stuff->gameObject());
        engine::DestroyImmediate(canvas->gameObject()->GetComponent<engine::CanvasScaler>());
    }
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u);
}

TEST_F(CurvedListTest, ZeroSizesNeverDivideOrMakeEmptyTargets) {
    Build({0, 300}, 1.5f);
    Frames(2);
    EXPECT_FALSE(camera->TargetTexture());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "0 x 450 pixels"));
    EXPECT_TRUE(listRaw->Targets().Calls().empty());

    EXPECT_EQ(curvedListStuff::TargetSize({500, 300}, 1.5f), (ListTargetSize{750, 450}));
    EXPECT_EQ(curvedListStuff::TargetSize({333.3f, 0.2f}, 1.0f), (ListTargetSize{333, 0}));
    // A rate that rounds a side to nothing still gives a 1-pixel blur target.
    EXPECT_EQ(CurvedListRawImage::BlurSize(750, 0.2f), 150);
    EXPECT_EQ(CurvedListRawImage::BlurSize(2, 0.2f), 1);
    EXPECT_EQ(CurvedListRawImage::BlurSize(750, 0.0f), 1);
}

TEST_F(CurvedListTest, ShowsOnlyRenderTargets) {
    Build({500, 300}, 1.0f);
    Frames(1);
    auto picture = std::make_shared<engine::Texture>("picture", 16, 16);
    image->texture = picture;
    listRaw->Targets().ClearCalls();
    Frames(1);
    EXPECT_TRUE(listRaw->Targets().Calls().empty());
    EXPECT_EQ(image->texture.shared(), picture);
}

TEST_F(CurvedListTest, DestroyingReleasesTheCameraTargetOrLogsWhyNot) {
    Build({500, 300}, 1.0f);
    Frames(1);
    const engine::Texture* target = camera->TargetTexture().get();
    engine::DestroyImmediate(stuff->gameObject());
    EXPECT_FALSE(camera->TargetTexture());
    const auto& calls = listRaw->Targets().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, Op::Release);
    EXPECT_EQ(calls.back().source, target);
    EXPECT_FALSE(log.Contains("CurvedListStuff. OnDestroy. Error."));

    // The camera gone first: nothing to release.
    engine::GameObject* list = Element("List 2", {100, 100});
    list->AddComponent<engine::RawImage>();
    list->AddComponent<curvedListStuff>()->camera = camera;
    Frames(1);
    engine::DestroyImmediate(camera->gameObject());
    engine::DestroyImmediate(list);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "CurvedListStuff. OnDestroy. Error."));
}

}  // namespace
}  // namespace tilehop
