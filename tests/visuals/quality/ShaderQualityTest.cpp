/*
 * Checks that ShaderQuality turns quallityType into a shader keyword, that Parse reads a level
 * from text, and that ToggleBloom reaches the bloom switch on the main camera. Changes to the
 * level are picked up in a world step, so the tests step between setting and checking. Keywords
 * are global state and are reset around each test.
 */
#include "visuals/quality/ShaderQuality.h"

#include <gtest/gtest.h>

#include "../VisualsTestFixture.h"
#include "engine/render/ShaderGlobals.h"

namespace tilehop {

namespace {

class CameraBloom : public IBloomSwitch {
    ENGINE_COMPONENT(CameraBloom)
  public:
    bool enableBloom = true;
    void SetBloomEnabled(bool value) override { enableBloom = value; }
};

class ShaderQualityTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        engine::ShaderGlobals::Reset();
    }
    void TearDown() override {
        engine::ShaderGlobals::Reset();
        VisualsTest::TearDown();
    }
    // The order is ultra high, high, mid, low, and the expected lists below depend on it.
    static std::vector<bool> Keywords() {
        std::vector<bool> on;
        for (const char* k : {"QUALITY_ULTRAHIGH", "QUALITY_HIGH", "QUALITY_MID", "QUALITY_LOW"})
            on.push_back(engine::ShaderGlobals::IsKeywordEnabled(k));
        return on;
    }
};

TEST_F(ShaderQualityTest, ExactlyTheKeywordOfTheChosenLevelIsOnFromTheFirstFrame) {
    auto* sq = world.CreateGameObject("Shaders")->AddComponent<ShaderQuality>();
    world.Step(0.016);
    EXPECT_EQ(Keywords(), (std::vector<bool>{false, false, false, false})) << "ultraHigh from the start sets none";
    // The component begins at ultraHigh, so the first step sees no change and pushes nothing. In
    // the cases below ultraHigh comes last, after a real change, and then does set its keyword.
    EXPECT_TRUE(engine::ShaderGlobals::Log().empty());

    struct Case {
        TypeShaderQuallity type;
        std::vector<bool> on;
    };
    const Case cases[] = {
        {TypeShaderQuallity::low, {false, false, false, true}},
        {TypeShaderQuallity::medium, {false, false, true, false}},
        {TypeShaderQuallity::high, {false, true, false, false}},
        {TypeShaderQuallity::ultraHigh, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        sq->quallityType = c.type;
        world.Step(0.016);
        EXPECT_EQ(Keywords(), c.on) << static_cast<int>(c.type);
        EXPECT_EQ(sq->currQuallityType, c.type);
    }
}

TEST_F(ShaderQualityTest, ParseTakesNamesAndLogsOthersAndBloomFollowsTheMainCamera) {
    auto* sq = world.CreateGameObject("Shaders")->AddComponent<ShaderQuality>();
    sq->ToggleBloom(false);  // no camera yet: nothing
    sq->Parse("medium");
    EXPECT_EQ(sq->quallityType, TypeShaderQuallity::medium);
    sq->Parse("Ultra");
    // The name has to match in full: Ultra is not ultraHigh, so the earlier medium stays.
    EXPECT_EQ(sq->quallityType, TypeShaderQuallity::medium);
    EXPECT_TRUE(
        log.Contains(engine::LogSeverity::Error, "Parse: Can't convert Ultra to enum, please check the spell."));

    auto* camera = world.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* bloom = camera->AddComponent<CameraBloom>();
    // The camera was made after the component, and cam is filled in during this step; before it,
    // ToggleBloom has nothing to switch.
    world.Step(0.016);
    EXPECT_EQ(sq->cam.Get(), camera->GetComponent<engine::Camera>());
    sq->ToggleBloom(false);
    EXPECT_FALSE(bloom->enableBloom);
    sq->ToggleBloom(true);
    EXPECT_TRUE(bloom->enableBloom);
}

}  // namespace

}  // namespace tilehop
