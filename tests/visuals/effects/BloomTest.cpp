/*
 * Renders a camera that has the bloom effect through a recording render world, then checks the
 * recorded blits, draw calls and texture operations. The fixture keeps the camera inactive until
 * Wake, so a test can set fields before the effect creates its textures and materials. The flare
 * tests place a light by screen position, run a world step and then render, since the flare needs
 * the light's current place. The texture log is static and grows over a whole test, while the
 * blits are those of the latest Render.
 */
#include "visuals/effects/Bloom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"

namespace tilehop {
namespace {

using engine::Vector2;
using engine::Vector3;

// Holds a camera with the effect, a light that can serve as the flare's anchor, and helpers that
// reduce the recorded calls to lists of pass numbers.
class BloomTest : public VisualsTest {
  protected:
    // The screen of 400 by 200 gives an aspect of 2, so a mix-up of width and height shows. The
    // texture log is cleared because it is static and would still hold the entries of earlier
    // tests.
    void SetUp() override {
        VisualsTest::SetUp();
        engine::Screen::SetSize(400, 200);
        engine::RenderTexture::ClearLog();
        camObject = world.CreateGameObject("Main Camera");
        cam = camObject->AddComponent<engine::Camera>();
        camObject->SetActive(false);
        bloom = camObject->AddComponent<Bloom>();
        light = world.CreateGameObject("flare anchor");
    }
    void Wake() { camObject->SetActive(true); }
    // Puts the light where the camera sees it at normalised screen coordinates (x, y).
    void LightAt(float x, float y, float depth = 1.0f) {
        // At distance 1 the view reaches t upward and t times the aspect sideways, so x = 1 lies
        // exactly on the right edge. Depth scales the whole vector: at -1 the light is behind the
        // camera, yet dividing by depth would still give the same screen place.
        const float t = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        light->transform()->SetPosition(Vector3{x * t * cam->Aspect(), y * t, 1.0f} * depth);
    }
    std::vector<int> BlitPasses() const {
        std::vector<int> passes;
        for (const auto& b : rw.Blits()) passes.push_back(b.pass);
        return passes;
    }
    std::vector<int> FlareDrawPasses() const {
        std::vector<int> passes;
        // Picks out the flare's draws by their material; the null check keeps draws without a
        // material from matching while the effect has none.
        for (const auto& d : rw.Draws())
            if (d.material && d.material == bloom->FlareMaterial()) passes.push_back(d.pass);
        return passes;
    }

    engine::RenderWorld rw;
    engine::GameObject* camObject = nullptr;
    engine::Camera* cam = nullptr;
    Bloom* bloom = nullptr;
    engine::GameObject* light = nullptr;
};

// Each round adds two blurs, so two rounds give one split, four blurs and one combine. Tinting
// changes the split from pass 0 to 1, bloom alone changes the combine from pass 3 to 4, and with
// bloom off a single copy in pass 5 remains.
TEST_F(BloomTest, BloomBlitsSplitBlurBothWaysAndCombine) {
    struct Case {
        const char* what;
        int iterations;
        bool tint, only, on;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {"two rounds", 2, false, false, true, {0, 2, 2, 2, 2, 3}},
        {"no rounds", 0, false, false, true, {0, 3}},
        {"tinted, bloom alone", 1, true, true, true, {1, 2, 2, 4}},
        {"bloom off", 2, false, false, false, {5}},
    };
    Wake();
    for (const Case& c : cases) {
        bloom->bloomIterations = c.iterations;
        bloom->useBoomColor = c.tint;
        bloom->showBoomonly = c.only;
        bloom->enableBloom = c.on;
        bloom->bloomRadius = 2.0f;
        bloom->bloomColor = engine::Color::Red();
        rw.Render(world);
        EXPECT_EQ(BlitPasses(), c.passes) << c.what;
        const auto& blits = rw.Blits();
        const auto& source = rw.Passes()[0].target;
        ASSERT_FALSE(blits.empty());
        EXPECT_EQ(blits.front().source, source) << c.what;
        EXPECT_EQ(blits.back().source, source) << c.what;
        EXPECT_EQ(blits.back().destination, nullptr) << c.what;
        // With bloom off the picture goes straight to the screen, so there are no split or blur
        // textures to check.
        if (!c.on) continue;
        EXPECT_EQ(blits.front().destination, bloom->SplitterTexture()) << c.what;
        if (c.tint) {
            EXPECT_EQ(blits.front().properties->GetColor("_Color"), engine::Color::Red());
        }
        // The combining pass blurs in the split texture, whatever the rounds left there.
        EXPECT_EQ(blits.back().properties->GetTexture("_BlurTex"), bloom->SplitterTexture()) << c.what;
        // Walks over the blurs in pairs, leaving out the first blit and the last. The sideways
        // blur goes from the split texture to the blur texture and the upright one back again. A
        // radius of 2 on a texture 128 wide gives a step of 2 / 128 = 0.015625.
        for (size_t i = 1; i + 1 < blits.size(); i += 2) {
            EXPECT_EQ(blits[i].source, bloom->SplitterTexture());
            EXPECT_EQ(blits[i].destination, bloom->BlurTexture());
            EXPECT_EQ(blits[i].properties->GetVector("_UvStep"), (engine::Vector4{0.015625f, 0, 0, 0}));
            EXPECT_EQ(blits[i + 1].source, bloom->BlurTexture());
            EXPECT_EQ(blits[i + 1].destination, bloom->SplitterTexture());
            EXPECT_EQ(blits[i + 1].properties->GetVector("_UvStep"), (engine::Vector4{0, 0.015625f, 0, 0}));
        }
    }
    // Every write discards the texture it writes first.
    int discards = 0;
    for (const auto& e : engine::RenderTexture::Log()) discards += e.op == engine::RenderTexture::Op::Discard;
    // The log covers all cases together: two rounds write 1 + 4 textures, no rounds 1, one round 1
    // + 2, and bloom off none. The last blit of each goes to the screen and is not counted.
    EXPECT_EQ(discards, 5 + 1 + 3);
}

// The old textures are held here in local pointers. That allows IsCreated to be asked after the
// effect has let go of them, and it keeps the old address in use, so the new splitter cannot
// compare equal by chance.
TEST_F(BloomTest, DisablingReleasesTheTargetsAndEnablingMakesNewOnes) {
    Wake();
    auto splitter = bloom->SplitterTexture();
    auto blur = bloom->BlurTexture();
    ASSERT_NE(splitter, nullptr);
    EXPECT_TRUE(splitter->IsCreated());
    bloom->SetEnabled(false);
    EXPECT_EQ(bloom->SplitterTexture(), nullptr);
    EXPECT_EQ(bloom->BloomMaterial(), nullptr);
    EXPECT_FALSE(splitter->IsCreated());
    EXPECT_FALSE(blur->IsCreated());
    bloom->SetEnabled(true);
    EXPECT_NE(bloom->SplitterTexture(), splitter);

    using Op = engine::RenderTexture::Op;
    std::vector<Op> ops;
    for (const auto& e : engine::RenderTexture::Log()) {
        EXPECT_EQ(e.width, 128);
        EXPECT_EQ(e.height, 128);
        EXPECT_EQ(e.depth, 0);
        EXPECT_EQ(e.format, engine::RenderTextureFormat::ARGB32);
        ops.push_back(e.op);
    }
    // Two textures are created, released and created again. Nothing is rendered in this test, so
    // no discards come in between. The size is 128 by 128 although the screen is 400 by 200.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Create, Op::Create, Op::Release, Op::Release, Op::Create, Op::Create}));
    EXPECT_EQ(bloom->SplitterTexture()->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(bloom->SplitterTexture()->anisoLevel, 0);
    EXPECT_EQ(bloom->BloomMaterial()->GetShader()->Name(), "Ostrel/Bloom");
    EXPECT_EQ(bloom->FlareMaterial()->GetShader()->Name(), "Ostrel/Flare");
}

// A light at exactly x = 1 counts as outside, and its reported position confirms that it was on
// the edge and not a little beyond it. In the hidden cases the probe must be missing too, as the
// list of flare draws is empty.
TEST_F(BloomTest, TheFlareShowsOnlyForALightStrictlyInsideTheScreenInFront) {
    bloom->flareElements = {FlareElement{}};
    Wake();
    struct Case {
        const char* what;
        bool anchored;
        float x, y, depth;
        bool shows;
    };
    const Case cases[] = {
        {"inside", true, 0.5f, -0.25f, 1, true},     {"right edge", true, 1.0f, 0, 1, false},
        {"beyond the top", true, 0, 1.5f, 1, false}, {"behind", true, 0.2f, 0.1f, -1, false},
        {"no anchor", false, 0.5f, 0, 1, false},
    };
    for (const Case& c : cases) {
        bloom->flareNode = c.anchored ? light : nullptr;
        LightAt(c.x, c.y, c.depth);
        world.Step(1.0 / 60);
        rw.Render(world);
        EXPECT_EQ(bloom->RenderFlare(), c.shows) << c.what;
        EXPECT_EQ(FlareDrawPasses().empty(), !c.shows) << c.what;
        // Makes a std::string so that the texts are compared and not the two pointers.
        if (c.what == std::string("right edge")) {
            EXPECT_FLOAT_EQ(bloom->FlarePos().x, 1.0f);
        }
    }
    // The anchor is held weakly: once it is gone, no flare and no crash.
    bloom->flareNode = light;
    LightAt(0.5f, 0.0f);
    world.Step(1.0 / 60);
    EXPECT_TRUE(bloom->RenderFlare());
    // flareNode is left as it is on purpose: the effect has to find out by itself in the next step
    // that the object is gone.
    engine::DestroyImmediate(light);
    world.Step(1.0 / 60);
    rw.Render(world);
    EXPECT_FALSE(bloom->RenderFlare());
    EXPECT_TRUE(FlareDrawPasses().empty());
}

// Checks one full flare: the probe in pass 0, the dirt in pass 1, the whole mesh in pass 2, then
// one draw in pass 1 for each of the two elements.
TEST_F(BloomTest, TheFlareDrawsTheProbeThenTheDirtTheMeshAndEachElement) {
    auto dirt = std::make_shared<engine::Texture>("Dirt", 4, 4);
    bloom->dirtTexture = dirt;
    FlareElement onLight;
    onLight.uvOffset = {0.5f, 0.25f, 0.0f, 0.75f};
    onLight.color = engine::Color::Red();
    FlareElement past;
    past.offset = 2.0f;
    past.scale = 2.0f;
    bloom->flareElements = {onLight, past};
    bloom->flareNode = light;
    Wake();
    LightAt(0.5f, 0.0f);
    world.Step(1.0 / 60);
    rw.Render(world);
    ASSERT_TRUE(bloom->RenderFlare());
    EXPECT_NEAR(bloom->FlarePos().x, 0.5f, 1e-5f);

    EXPECT_EQ(FlareDrawPasses(), (std::vector<int>{0, 1, 2, 1, 1}));
    std::vector<const engine::DrawCall*> flare;
    for (const auto& d : rw.Draws())
        if (d.material == bloom->FlareMaterial()) flare.push_back(&d);
    // The probe goes into the camera's picture before the effect; the rest onto the screen.
    EXPECT_EQ(flare[0]->target, rw.Passes()[0].target.get());
    EXPECT_EQ(flare[0]->mesh, bloom->FlareTestMesh());
    for (size_t i = 1; i < flare.size(); ++i) EXPECT_EQ(flare[i]->target, nullptr);
    EXPECT_EQ(flare[1]->Properties().GetTexture("_MainTex"), dirt);
    EXPECT_EQ(flare[1]->Properties().GetVector("_UVOffset"), (engine::Vector4{1, 1, 0, 0}));
    EXPECT_NEAR(flare[1]->model.GetPosition().z, 0.99f, 1e-6f);
    EXPECT_EQ(flare[2]->mesh, bloom->FlareMesh());
    // The shader centre runs from 0 to 1 and the flare position from -1 to 1, so 0.5 becomes 0.5 ×
    // 0.5 + 0.5 = 0.75.
    EXPECT_NEAR(flare[2]->Properties().GetVector("_Center").x, 0.75f, 1e-5f);
    // The first element: uv from its corners, y counted from the top, its colour, on the light.
    const auto& p3 = flare[3]->Properties();
    // The first two numbers are differences between the corners, 0.5 - 0 and 0.25 - 0.75, and the
    // last two are the starting corner. The negative height makes v run from 0.75 down to 0.25, as
    // the mesh's uv values below also show.
    EXPECT_EQ(p3.GetVector("_UVOffset"), (engine::Vector4{0.5f, -0.5f, 0.0f, 0.75f}));
    EXPECT_EQ(p3.GetColor("_Color"), engine::Color::Red());
    EXPECT_NEAR(flare[3]->model.GetPosition().x, 0.5f, 1e-5f);
    // The second one, offset 2 from a light at (0.5, 0), sits at (-1.5, 0), off the screen.
    EXPECT_NEAR(flare[4]->model.GetPosition().x, -1.5f, 1e-5f);
    EXPECT_NEAR(flare[4]->model.GetPosition().y, 0.0f, 1e-5f);
    // Half the scale of 2 times the aspect of 2 gives 2. The extra height makes up for the wide
    // screen, where a unit in y covers fewer pixels than one in x.
    EXPECT_NEAR(flare[4]->model(1, 1), 2.0f * 0.5f * cam->Aspect(), 1e-5f);

    // The element mesh carries the same placement: four corners per element.
    const auto& v = bloom->FlareMesh()->Vertices();
    ASSERT_EQ(v.size(), 8u);
    // Vertex 4 is the first corner of the second element, half its scale of 2 to the left of its
    // centre at -1.5.
    EXPECT_NEAR(v[4].x, -1.5f - 1.0f, 1e-5f);
    EXPECT_NEAR(v[4].z, 1.0f, 1e-5f);
    const auto& uv = bloom->FlareMesh()->UVs(0);
    EXPECT_NEAR(uv[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(uv[0].y, 0.75f, 1e-6f);
    EXPECT_NEAR(uv[2].y, 0.25f, 1e-6f);
    // Each element has two triangles over its own four corners, so the second element's indices
    // are the first's plus 4.
    EXPECT_EQ(bloom->FlareMesh()->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

// The light has equal x and y, for which the turn comes to 90 degrees. ElementMatrix takes the
// element as an argument, so the local one can be switched to no rotation without changing the
// effect's own list.
TEST_F(BloomTest, ARotatingElementTurnsWithTheLight) {
    FlareElement e;
    e.rotate = true;
    bloom->flareElements = {e};
    bloom->flareNode = light;
    Wake();
    LightAt(0.25f, 0.25f);
    world.Step(1.0 / 60);
    ASSERT_TRUE(bloom->RenderFlare());
    // 90 degrees about the view axis: the x axis of the element points along y.
    const engine::Matrix4x4 m = bloom->ElementMatrix(e);
    EXPECT_NEAR(m(0, 0), 0.0f, 1e-4f);
    // Once turned, the element's x axis points up or down the screen and takes on the aspect
    // factor: 0.5 × 2 = 1. The fabs leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(m(1, 0)), 0.5f * cam->Aspect(), 1e-4f);
    e.rotate = false;
    EXPECT_NEAR(bloom->ElementMatrix(e)(0, 0), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tilehop
