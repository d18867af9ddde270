/*
 * Checks how camera effects push their settings into global shader values and draw an overlay
 * after rendering. Effects register themselves in static slots and share one static bend switch,
 * so the fixture restores both the switch and the fixed time step around each test. Waking an
 * effect pushes its values; later field changes reach the shaders only through a refresh. The push
 * log shows the order, while the stored globals show what remains. The overlay animation advances
 * with each render, not with world steps.
 */
#include "visuals/effects/PostRenderEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "core/save/SaveManager.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/time/Time.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {
namespace {

using engine::ShaderGlobals;

class PostRenderEffectTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        // Shader globals and the bend switch are static and would otherwise carry values over from
        // an earlier test.
        ShaderGlobals::Reset();
        PostRenderEffect::BendOn();
    }
    void TearDown() override {
        PostRenderEffect::BendOn();
        // Undoes the change made by the overlay test. The base class is torn down last, in reverse
        // order of set-up.
        engine::Time::SetFixedDeltaTime(fixedStepBefore);
        VisualsTest::TearDown();
    }
    // An effect on a camera object, configured before it wakes.
    template <class Configure>
    PostRenderEffect* MakeEffect(const std::string& name, Configure configure) {
        engine::GameObject* go = world.CreateGameObject(name);
        // Keeping the object inactive holds back the effect's waking until its fields are
        // configured. Otherwise it would push default values, and a start-off flag set afterwards
        // would come too late.
        go->SetActive(false);
        go->AddComponent<engine::Camera>();
        auto* effect = go->AddComponent<PostRenderEffect>();
        configure(*effect);
        go->SetActive(true);
        return effect;
    }
    PostRenderEffect* MakeEffect(const std::string& name) {
        return MakeEffect(name, [](PostRenderEffect&) {});
    }
    // Gives names in push order with repeats kept, so a test can notice a value that is pushed
    // twice.
    std::vector<std::string> PushedNames() const {
        std::vector<std::string> names;
        for (const auto& p : ShaderGlobals::Log()) names.push_back(p.Name());
        return names;
    }
    // Read when the fixture is constructed, which is before the test body can change the step.
    float fixedStepBefore = engine::Time::FixedDeltaTime();
};

TEST_F(PostRenderEffectTest, TheWorldMapCameraNameChoosesTheStaticAndADestroyedEffectLeavesIt) {
    struct Case {
        const char* name;
        bool worldmap;
    };
    // Each new effect takes over its slot: the last case replaces the effect on "Main Camera" as
    // the normal one. The world map slot keeps the first case's effect throughout.
    for (const Case& c : {Case{"menu Main Camera", true}, Case{"Main Camera", false}, Case{"Camera", false}}) {
        PostRenderEffect* e = MakeEffect(c.name);
        EXPECT_EQ(PostRenderEffect::WorldmapEffect() == e, c.worldmap) << c.name;
        EXPECT_EQ(PostRenderEffect::NormalEffect() == e, !c.worldmap) << c.name;
    }
    PostRenderEffect* normal = PostRenderEffect::NormalEffect();
    engine::DestroyImmediate(normal->gameObject());
    // The slot becomes empty although the earlier effect on "Main Camera" is still alive; there is
    // no fallback to a previous holder.
    EXPECT_EQ(PostRenderEffect::NormalEffect(), nullptr);
    EXPECT_NE(PostRenderEffect::WorldmapEffect(), nullptr);

    // Refreshing an empty static pushes nothing.
    ShaderGlobals::ClearLog();
    PostRenderEffect::RefreshNormalEffect();
    EXPECT_TRUE(ShaderGlobals::Log().empty());
    PostRenderEffect::RefreshWorldmapEffect();
    EXPECT_FALSE(ShaderGlobals::Log().empty());
}

TEST_F(PostRenderEffectTest, RefreshPushesInOrderAndTheBendSwitchZeroesOnlyTheBend) {
    PostRenderEffect* e = MakeEffect("Main Camera", [](PostRenderEffect& p) {
        p.globalOutLineWidth = 2.5f;
        p.RefOff = {1, 2, 3};
        p.Dance = {4, 5, 6};
        p.HOff = 7;
        p.YCor = 0.25f;
        p.distantSat = {0.5f, 20};
        p.FogCamStart = 10;
        p.FogCamEnd = 60;
    });
    // Making the effect already pushed values, so the log is emptied to leave just the explicit
    // refresh.
    ShaderGlobals::ClearLog();
    e->Refresh();
    const std::vector<std::string> common = {
        "_GlobalOutlineW", "_RGBMOD",     "_BSCMOD",       "_tintColor",    "_tintScale",
        "_Ambient",        "_YFogStart",  "_YFogDistance", "_YFogColor",    "FogCamStart",
        "FogCamEnd",       "FogCamColor", "_camSat",       "_LightFallOff", "_LightFallOffMinimum"};
    // With the bend on, a refresh pushes the fifteen common values followed by eight bend values:
    // two vectors and six floats.
    std::vector<std::string> expected = common;
    for (const char* n : {"_RefOff", "_Dance", "_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"})
        expected.push_back(n);
    EXPECT_EQ(PushedNames(), expected);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_GlobalOutlineW"), 2.5f);
    EXPECT_EQ(ShaderGlobals::GetVector("_camSat"), (engine::Vector4{0.5f, 20, 0, 0}));
    EXPECT_EQ(ShaderGlobals::GetVector("_Dance"), (engine::Vector4{4, 5, 6, 0}));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_HOff"), 7);

    // BendOff refreshes every effect with the bend off: the six floats are zero, and the
    // reference offset and dance keep the last values pushed while the bend was on.
    e->Dance = {9, 9, 9};
    // Clearing the log keeps the stored globals, which is why the old dance vector can still be
    // read after the switch.
    ShaderGlobals::ClearLog();
    PostRenderEffect::BendOff();
    EXPECT_TRUE(PostRenderEffect::Off());
    expected = common;
    for (const char* n : {"_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"}) expected.push_back(n);
    // The six zeros appear twice: once from the effect's own refresh, and once from the switch
    // itself, which also pushes them when no effect exists.
    for (const char* n : {"_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"}) expected.push_back(n);
    EXPECT_EQ(PushedNames(), expected);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_HOff"), 0);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_YCor"), 0);
    EXPECT_EQ(ShaderGlobals::GetVector("_Dance"), (engine::Vector4{4, 5, 6, 0}));

    PostRenderEffect::BendOn();
    EXPECT_FALSE(PostRenderEffect::Off());
    // Switching on refreshes the effect without a separate call, so the dance changed while the
    // bend was off arrives now.
    EXPECT_EQ(ShaderGlobals::GetVector("_Dance"), (engine::Vector4{9, 9, 9, 0}));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_HOff"), 7);
}

TEST_F(PostRenderEffectTest, BendOffZeroesTheBendWithoutAnyEffect) {
    // Starting from 3 makes sure that the zeros found later were really pushed and are not just
    // the result for an unset value.
    for (const char* n : {"_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"}) ShaderGlobals::SetFloat(n, 3.0f);
    PostRenderEffect::BendOff();
    for (const char* n : {"_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"}) {
        EXPECT_TRUE(ShaderGlobals::IsSet(engine::Shader::PropertyToID(n))) << n;
        EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(n), 0.0f) << n;
    }
}

TEST_F(PostRenderEffectTest, AnEffectCreatedWithTheBendOffSwitchesItOffForEveryEffect) {
    PostRenderEffect* first = MakeEffect("Main Camera", [](PostRenderEffect& p) { p.ZOn = 5; });
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_ZOn"), 5);
    // The flag acts when this effect wakes. It changes the shared switch, so the first effect's
    // next refresh pushes zero although its own field still holds 5.
    MakeEffect("menu Main Camera", [](PostRenderEffect& p) { p.StartOff = true; });
    EXPECT_TRUE(PostRenderEffect::Off());
    first->Refresh();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_ZOn"), 0);
}

TEST_F(PostRenderEffectTest, StepOverlayAdvancesByTheFixedTimeStep) {
    // A segment of 0.5 takes four renders of 0.125. Both numbers are exact in binary, so the
    // remaining time reaches exactly 0 without rounding error.
    engine::Time::SetFixedDeltaTime(0.125f);
    auto drops = std::make_shared<engine::Texture>("Drops", 64, 32);
    PostRenderEffect* e = MakeEffect("Main Camera", [&](PostRenderEffect& p) {
        p.effectParams.animType = AnimType::step;
        p.effectParams.texSegmentsX = 4;
        p.effectParams.texSegmentsY = 2;
        p.effectParams.texSegmentTime = 0.5f;
        p.effectParams.textureDrops = drops;
    });
    engine::RenderWorld rw;
    std::vector<int> frames;
    for (int i = 0; i < 36; ++i) {
        rw.Render(world);
        frames.push_back(e->StartSegment());
        if (e->StartSegment() == 5) {
            const engine::Vector4 st = e->OverlayMaterial()->GetVector("_Drops_ST");
            // Segment 5 of the 4 x 2 grid lies in column 5 % 4 = 1 and row 5 / 4 = 1. The scale is
            // 1/4 by 1/2, and the offset is 1 * 0.25 and 1 * 0.5.
            EXPECT_EQ(st, (engine::Vector4{0.25f, 0.5f, 0.25f, 0.5f}));
        }
    }
    // Frame 0 shows on three renders after enabling (a remaining time of exactly 0
    // advances), every later frame on four, and frame 7 is followed by frame 0.
    std::vector<int> expected = {0, 0, 0};
    // Three entries for frame 0 and eight groups of four make 35; the last group is frame 0 again.
    // One entry of frame 1 then fills the list to 36.
    for (int f = 1; f <= 8; ++f)
        for (int k = 0; k < 4 && expected.size() < 36; ++k) expected.push_back(f % 8);
    while (expected.size() < 36) expected.push_back(1);
    EXPECT_EQ(frames, expected);

    // The overlay is one immediate quad at the origin with the overlay's textures.
    ASSERT_EQ(rw.Draws().size(), 1u);
    // After 36 renders there is still a single draw, so the list holds just the latest render.
    const engine::DrawCall& d = rw.Draws()[0];
    EXPECT_EQ(d.pass, 0);
    EXPECT_EQ(d.mesh, e->OverlayMesh());
    EXPECT_EQ(d.mesh->Name(), "ScriptedMesh");
    EXPECT_TRUE(d.model.IsIdentity());
    EXPECT_EQ(d.material->GetShader()->Name(), "Ostrel/PostRender");
    EXPECT_EQ(d.Properties().GetTexture("_Drops"), drops);

    // Enabling again restarts the animation.
    e->SetEnabled(false);
    // The animation stood at segment 1 here, so the zero and the full segment time below come from
    // enabling again.
    e->SetEnabled(true);
    EXPECT_EQ(e->StartSegment(), 0);
    EXPECT_FLOAT_EQ(e->SegmentTimeLeft(), 0.5f);
}

TEST_F(PostRenderEffectTest, OtherAnimationsAndABrokenGridNeverDivideByZero) {
    PostRenderEffect* e = MakeEffect("Main Camera", [](PostRenderEffect& p) {
        p.effectParams.animType = AnimType::countinous;
        p.effectParams.animSpeed = {1, 2, 3};
    });
    engine::RenderWorld rw;
    rw.Render(world);
    // The reference is read again after the effect has been switched off and on, so the effect has
    // to keep the same material through that.
    const auto& m = *e->OverlayMaterial();
    EXPECT_EQ(m.GetVector("_Drops_ST"), (engine::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(m.GetVector("speed"), (engine::Vector4{1, 2, 3, 0}));

    e->effectParams.animType = AnimType::step;
    e->effectParams.texSegmentsX = 0;
    e->effectParams.texSegmentTime = 0;
    e->SetEnabled(false);
    // Enabling again is when the changed grid is examined and the message logged. The overlay then
    // shows the whole texture, and the segment stays at 0 even with a segment time of zero.
    e->SetEnabled(true);
    EXPECT_TRUE(log.Contains("step grid below 1 x 1"));
    for (int i = 0; i < 3; ++i) rw.Render(world);
    const engine::Vector4 st = m.GetVector("_Drops_ST");
    EXPECT_EQ(st, (engine::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(e->StartSegment(), 0);
}

TEST_F(PostRenderEffectTest, TheQualityRoutineTakesThePresetsFogButPushesNothing) {
    auto* q = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
    q->lowPreset.preset = QualityPreset::Low;
    q->mediumPreset.preset = QualityPreset::Medium;
    q->highPreset.preset = QualityPreset::High;
    // The preset is saved before the effect is made, and the low, high and starting fog ranges all
    // differ, so a wrong choice would show in the numbers.
    SaveManager::Instance()->SetQualityPreset(QualityPreset::Low);
    PostRenderEffect* e = MakeEffect("Main Camera", [](PostRenderEffect& p) {
        p.FogCamStart = 1;
        p.FogCamEnd = 2;
        p.FogCamStartLow = 30;
        p.FogCamEndLow = 40;
        p.FogCamStartHigh = 50;
        p.FogCamEndHigh = 60;
    });
    // Three steps leave the fog untouched; the fourth replaces the start and end fields with the
    // low pair, 30 and 40.
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(e->FogCamStart, 1);
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(e->FogCamStart, 30);
    EXPECT_FLOAT_EQ(e->FogCamEnd, 40);
    // The global still has the value pushed when the effect woke. Only the refresh below carries
    // the new range to the shaders.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("FogCamStart"), 1);
    e->Refresh();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("FogCamEnd"), 40);
}

}  // namespace
}  // namespace tilehop
