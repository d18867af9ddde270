#include <limits>
#include <memory>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/render/Material.h"
#include "visuals/ui/TextAnimation.h"

namespace tilehop {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

class TextAnimationTest : public WidgetsTest {
  protected:
    TextAnimation* MakeText(const char* text) {
        // Filled in while inactive, so the first enabling already has the material.
        engine::GameObject* go = Element("Title", {300, 60});
        go->SetActive(false);
        auto* t = go->AddComponent<TextAnimation>();
        t->material = material;
        t->text = text;
        t->fontSize = 20;
        go->SetActive(true);
        return t;
    }
    // _MyTime after each of n frames, with the game time of that frame.
    struct Sample {
        float gameTime;
        float value;
    };
    std::vector<Sample> Run(int n) {
        std::vector<Sample> out;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            out.push_back({engine::Time::GameTime(), material->GetFloat("_MyTime")});
        }
        return out;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("UI/TextSweep");
};

TEST_F(TextAnimationTest, SweepWaitsThenRunsAtOneAndAHalfFrameTimesAndStopsBelowOne) {
    material->SetFloat("_MyTime", 0.7f);
    const float enabledAt = engine::Time::GameTime();
    MakeText("GO");
    EXPECT_EQ(material->GetFloat("_MyTime"), 0.0f);

    const std::vector<Sample> samples = Run(100);
    const float step = static_cast<float>(kStep) * TextAnimation::kSpeed;
    size_t first = 0;
    while (first < samples.size() && samples[first].gameTime - enabledAt < TextAnimation::kDelaySeconds) {
        EXPECT_EQ(samples[first].value, 0.0f) << "before the delay, frame " << first;
        ++first;
    }
    // The first value after the delay is 0 again, then each frame one step more.
    ASSERT_LT(first + 1, samples.size());
    EXPECT_EQ(samples[first].value, 0.0f);
    float expected = 0.0f;
    size_t last = first;
    for (size_t i = first + 1; i < samples.size() && expected + step < 1.0f; ++i) {
        expected += step;
        EXPECT_FLOAT_EQ(samples[i].value, expected) << "frame " << i;
        last = i;
    }
    // The last value sent is the last one below 1, and it stays.
    EXPECT_FLOAT_EQ(samples[last].value, 42 * step);
    EXPECT_LT(samples[last].value, 1.0f);
    for (size_t i = last; i < samples.size(); ++i) EXPECT_EQ(samples[i].value, samples[last].value);
    // About two thirds of a second from the first value to the last.
    EXPECT_NEAR(samples[last].gameTime - samples[first].gameTime, 0.66f, 0.02f);
}

TEST_F(TextAnimationTest, EveryEnablingRestartsTheSweepAndEndsTheRunningOne) {
    TextAnimation* t = MakeText("GO");
    Run(30);  // past the delay, mid-sweep
    ASSERT_GT(material->GetFloat("_MyTime"), 0.0f);
    t->SetEnabled(false);
    t->SetEnabled(true);
    EXPECT_EQ(material->GetFloat("_MyTime"), 0.0f);
    // The old sweep is gone: nothing moves until the new one's delay is over.
    for (const Sample& s : Run(18)) EXPECT_EQ(s.value, 0.0f);
    const std::vector<Sample> later = Run(5);
    EXPECT_GT(later.back().value, 0.0f);
    EXPECT_LT(later.back().value, 0.2f);
}

TEST_F(TextAnimationTest, SendsTheGlyphBoxInLocalUnitsAndTheStartingValuesWhenEmpty) {
    TextAnimation* t = MakeText("Ready");
    Frames(1);
    const engine::UiDrawRecord* record = ui.Find(t->Id());
    ASSERT_NE(record, nullptr);
    ASSERT_GT(record->quads, 0u);
    // The element sits in the middle of the 800 x 600 canvas at scale 1.
    const engine::Rect box = record->screenRect;
    EXPECT_EQ(material->GetVector("_TextMeshLowerLeft"),
              (engine::Vector4{box.xMin() - 400.0f, box.yMin() - 300.0f, kLargest, 0}));
    EXPECT_EQ(material->GetVector("_TextMeshUpperRight"),
              (engine::Vector4{box.xMax() - 400.0f, box.yMax() - 300.0f, -kLargest, 0}));

    t->text = "";
    Frames(1);
    EXPECT_EQ(material->GetVector("_TextMeshLowerLeft"), (engine::Vector4{kLargest, kLargest, kLargest, 0}));
    EXPECT_EQ(material->GetVector("_TextMeshUpperRight"), (engine::Vector4{-kLargest, -kLargest, -kLargest, 0}));

    // A steady text leaves the material alone.
    const uint64_t version = material->Version();
    Frames(3);
    EXPECT_EQ(material->Version(), version);
}

TEST_F(TextAnimationTest, DestroyingClearsTimeAndBox) {
    TextAnimation* t = MakeText("GO");
    Run(40);
    ASSERT_NE(material->GetFloat("_MyTime"), 0.0f);
    engine::DestroyImmediate(t->gameObject());
    EXPECT_EQ(material->GetFloat("_MyTime"), 0.0f);
    EXPECT_EQ(material->GetVector("_TextMeshLowerLeft"), (engine::Vector4{}));
    EXPECT_EQ(material->GetVector("_TextMeshUpperRight"), (engine::Vector4{}));
}

TEST_F(TextAnimationTest, WithoutAMaterialItStillDraws) {
    TextAnimation* t = MakeText("GO");
    t->material = nullptr;
    Frames(40);
    ASSERT_NE(ui.Find(t->Id()), nullptr);
    EXPECT_GT(ui.Find(t->Id())->quads, 0u);
}

}  // namespace
}  // namespace tilehop
