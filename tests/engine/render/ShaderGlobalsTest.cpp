/*
 * Checks the static store of global shader values, keywords and the LOD limit, together with the
 * log of pushes to it. A setter takes a name or the id from Shader::PropertyToID, and both reach
 * the same slot; the log keeps each push with its frame and can be cleared without losing the
 * values. Because this state outlives a test, the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/World.h"

using namespace engine;

struct ShaderGlobalsTest : ::testing::Test {
    void SetUp() override { ShaderGlobals::Reset(); }
    void TearDown() override { ShaderGlobals::Reset(); }
};

TEST_F(ShaderGlobalsTest, NameAndIdShareASlotAndThePushLogKeepsOrderAndFrame) {
    World w;
    const int fog = Shader::PropertyToID("_YFogStart");
    ShaderGlobals::SetFloat("_YFogStart", 1.0f);
    // Moves the frame from 0 to 1, so the two fog pushes carry different frames.
    w.Step(1.0 / 60);
    ShaderGlobals::SetFloat(fog, 2.0f);
    ShaderGlobals::SetColor("_Ambient", Color{0.5f, 0.5f, 0.5f, 1});
    ShaderGlobals::SetVector("_Dance", Vector4{1, 2, 0, 0});

    EXPECT_EQ(ShaderGlobals::GetFloat("_YFogStart"), 2.0f);
    EXPECT_EQ(ShaderGlobals::GetColor(Shader::PropertyToID("_Ambient")), (Color{0.5f, 0.5f, 0.5f, 1}));
    // Reading an unset name gives a default value, and reads are not logged: the log still has the
    // four pushes.
    EXPECT_EQ(ShaderGlobals::GetVector("_Unset"), Vector4{});

    const auto& log = ShaderGlobals::Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Name(), "_YFogStart");
    EXPECT_EQ(log[0].frame, 0);
    EXPECT_EQ(log[0].value.x, 1.0f);
    EXPECT_EQ(log[1].frame, 1);
    EXPECT_EQ(log[1].value.x, 2.0f);
    EXPECT_EQ(log[2].kind, ShaderGlobals::Kind::Color);
    EXPECT_EQ(log[3].Name(), "_Dance");
    ASSERT_NE(ShaderGlobals::LastPush(fog), nullptr);
    EXPECT_EQ(ShaderGlobals::LastPush(fog)->value.x, 2.0f);

    ShaderGlobals::ClearLog();
    EXPECT_TRUE(ShaderGlobals::Log().empty());
    EXPECT_EQ(ShaderGlobals::GetFloat(fog), 2.0f);  // clearing the log keeps the values
}

TEST_F(ShaderGlobalsTest, KeywordsAndMaximumLod) {
    EXPECT_EQ(ShaderGlobals::MaximumLOD(), 10000);
    ShaderGlobals::EnableKeyword("QUALITY_HIGH");
    ShaderGlobals::EnableKeyword("USE_RAMP");
    // Enabling twice, or disabling what was never on, leaves the set as it was but is still
    // logged: five keyword calls and the LOD make six entries.
    ShaderGlobals::EnableKeyword("QUALITY_HIGH");
    ShaderGlobals::DisableKeyword("USE_RAMP");
    ShaderGlobals::DisableKeyword("NEVER_ON");
    ShaderGlobals::SetMaximumLOD(1000);
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("QUALITY_HIGH"));
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("USE_RAMP"));
    EXPECT_EQ(ShaderGlobals::Keywords().size(), 1u);
    EXPECT_EQ(ShaderGlobals::MaximumLOD(), 1000);
    const auto& log = ShaderGlobals::Log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3].Name(), "USE_RAMP");
    // For a keyword, 0 in value.x means switched off.
    EXPECT_EQ(log[3].value.x, 0.0f);
    EXPECT_EQ(log[5].kind, ShaderGlobals::Kind::MaximumLOD);
    EXPECT_EQ(log[5].value.x, 1000.0f);
}

TEST_F(ShaderGlobalsTest, LogStaysBoundedAndKeepsTheNewest) {
    // Pushes ten more than the log may hold; i starts at 0, so the last value is kMaxLogEntries +
    // 9.
    for (size_t i = 0; i < ShaderGlobals::kMaxLogEntries + 10; ++i) ShaderGlobals::SetFloat("_HOff", float(i));
    const auto& log = ShaderGlobals::Log();
    // An upper bound and not an exact size, which leaves open how many old entries are dropped at
    // a time.
    EXPECT_LE(log.size(), ShaderGlobals::kMaxLogEntries);
    EXPECT_EQ(log.back().value.x, float(ShaderGlobals::kMaxLogEntries + 9));
}
