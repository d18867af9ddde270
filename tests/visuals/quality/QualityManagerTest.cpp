#include "visuals/quality/QualityManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "../VisualsTestFixture.h"
#include "core/save/SaveManager.h"
#include "engine/template/Templates.h"

namespace tilehop {

namespace {

class QualityManagerTest : public VisualsTest {
  protected:
    QualityManager* MakeManager() {
        auto* q = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        q->lowPreset.preset = QualityPreset::Low;
        q->lowPreset.tileLOD = 2;
        q->mediumPreset.preset = QualityPreset::Medium;
        q->mediumPreset.tileLOD = 1;
        q->highPreset.preset = QualityPreset::High;
        q->highPreset.tileLOD = 0;
        return q;
    }
};

TEST_F(QualityManagerTest, SavedChoicePicksThePresetAndAnyOtherValueFallsBackToHigh) {
    QualityManager* q = MakeManager();
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(&q->GetQuality(), &q->highPreset);  // a fresh save holds High

    struct Case {
        int stored;
        const QualitySettingsData* expected;
    };
    const Case cases[] = {
        {0, &q->lowPreset}, {1, &q->mediumPreset}, {2, &q->highPreset}, {3, &q->highPreset}, {-1, &q->highPreset},
    };
    for (const Case& c : cases) {
        save->SetQualityPreset(static_cast<QualityPreset>(c.stored));
        EXPECT_EQ(&q->GetQuality(), c.expected) << c.stored;
    }
    EXPECT_EQ(q->GetQuality(static_cast<QualityPreset>(5)), nullptr);
}

TEST_F(QualityManagerTest, InstanceFindsTheSceneManagerAndForgetsADestroyedOne) {
    EXPECT_EQ(QualityManager::Instance(), nullptr);
    QualityManager* q = MakeManager();
    EXPECT_EQ(QualityManager::Instance(), q);
    world.DestroyImmediate(q->gameObject());
    EXPECT_EQ(QualityManager::Instance(), nullptr);
}

TEST_F(QualityManagerTest, ASearchThatFoundNoneIsRepeatedOnceAManagerIsBackInTheSameFrame) {
    QualityManager* kept = MakeManager();
    QualityManager* registered = MakeManager();
    kept->gameObject()->SetActive(false);
    world.DestroyImmediate(registered->gameObject());
    EXPECT_EQ(QualityManager::Instance(), nullptr) << "the other one is inactive";
    EXPECT_EQ(QualityManager::Instance(), nullptr);
    kept->gameObject()->SetActive(true);
    EXPECT_EQ(QualityManager::Instance(), kept);
    world.DestroyImmediate(kept->gameObject());
    EXPECT_EQ(QualityManager::Instance(), nullptr);
    QualityManager* added = MakeManager();
    EXPECT_EQ(QualityManager::Instance(), added);
}

TEST_F(QualityManagerTest, SettingAPresetStoresItsChoiceSetsTheFrameRateAndAnnouncesIt) {
    QualityManager* q = MakeManager();
    q->mediumPreset.targetFPS = 45;
    std::vector<QualityPreset> announced;
    q->onQualityChanged.Add([&](const QualitySettingsData& s) { announced.push_back(s.preset); });
    q->SetQuality(QualityPreset::Medium);
    q->SetQuality(static_cast<QualityPreset>(9));  // nothing
    EXPECT_EQ(SaveManager::Instance()->GetQualityPreset(), QualityPreset::Medium);
    EXPECT_EQ(world.TargetFrameRate(), 45);
    EXPECT_EQ(announced, std::vector<QualityPreset>{QualityPreset::Medium});
}

TEST(QualityManagerTemplateTest, ShippedTemplateHoldsLowMediumAndHighRecords) {
    engine::World world;
    engine::LogCapture log;
    engine::GameObject* t = engine::Templates::Load(QualityManager::kTemplateResource);
    ASSERT_NE(t, nullptr);
    auto* q = t->GetComponent<QualityManager>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->lowPreset.preset, QualityPreset::Low);
    EXPECT_EQ(q->mediumPreset.preset, QualityPreset::Medium);
    EXPECT_EQ(q->highPreset.preset, QualityPreset::High);
    // Lower presets never ask for more than higher ones.
    EXPECT_GE(q->lowPreset.tileLOD, q->mediumPreset.tileLOD);
    EXPECT_GE(q->mediumPreset.tileLOD, q->highPreset.tileLOD);
    EXPECT_LE(q->lowPreset.glowMaxDistanceSqr, q->highPreset.glowMaxDistanceSqr);
    EXPECT_LE(q->lowPreset.resolutionMultiplier, q->highPreset.resolutionMultiplier);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u);
}

}  // namespace

}  // namespace tilehop
