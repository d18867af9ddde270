/*
 * Checks which record QualityManager picks for a saved preset, what waking and SetQuality change,
 * and in which order listeners hear of it. SetQuality stores the choice, sets the frame rate and
 * raises onQualityChanged, where the manager's own resolution, outline and ramp handlers run
 * before the QualityCheck switches. RecordingCheck copies the global state at the moment it is
 * told, which makes that order visible. Shader globals and screen are static, so the fixture
 * resets them before and after each test.
 */
#include "visuals/quality/QualityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "core/save/SaveManager.h"
#include "engine/input/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/template/Templates.h"
#include "visuals/quality/QualityCheck.h"

namespace tilehop {

namespace {

// Records the order in which the switches were told, and what the manager's own handlers had
// done by then.
struct Told {
    std::string who;
    QualityPreset preset;
    int maximumLod;
    bool ramp;
    int requestedWidth;
};

class RecordingCheck : public QualityCheck {
    ENGINE_COMPONENT(RecordingCheck)
  public:
    // Points to a vector owned by the test. It must be set before the first world step, because
    // the switch already calls UpdateQuality when it starts, and the vector must live as long as
    // the switch can be told.
    std::vector<Told>* told = nullptr;
    // Reads the globals during the call and not afterwards, so a switch told before the manager's
    // handlers would record the values of the previous preset.
    void UpdateQuality(const QualitySettingsData& qsd) override {
        told->push_back({gameObject()->Name(), qsd.preset, engine::ShaderGlobals::MaximumLOD(),
                         engine::ShaderGlobals::IsKeywordEnabled("USE_RAMP"), engine::Screen::RequestedWidth()});
    }
};

class QualityManagerTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        engine::ShaderGlobals::Reset();
        engine::Screen::Reset();
    }
    void TearDown() override {
        engine::ShaderGlobals::Reset();
        engine::Screen::Reset();
        VisualsTest::TearDown();
    }
    RecordingCheck* MakeCheck(const std::string& name, std::vector<Told>& told) {
        // The switch starts in the next world step and not in AddComponent, which leaves room to
        // set told and to deactivate the object first.
        auto* c = world.CreateGameObject(name)->AddComponent<RecordingCheck>();
        c->told = &told;
        return c;
    }

    QualityManager* MakeManager() {
        auto* q = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        q->lowPreset.preset = QualityPreset::Low;
        // tileLOD falls as quality rises, from 2 for Low to 0 for High.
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
    // The records are compared by address, so GetQuality must return the manager's own member. The
    // values 3 and -1 name no preset and end at High.
    const Case cases[] = {
        {0, &q->lowPreset}, {1, &q->mediumPreset}, {2, &q->highPreset}, {3, &q->highPreset}, {-1, &q->highPreset},
    };
    for (const Case& c : cases) {
        save->SetQualityPreset(static_cast<QualityPreset>(c.stored));
        EXPECT_EQ(&q->GetQuality(), c.expected) << c.stored;
    }
    // Asked for a given preset, GetQuality does not fall back to High: an unknown one gives null.
    EXPECT_EQ(q->GetQuality(static_cast<QualityPreset>(5)), nullptr);
}

TEST_F(QualityManagerTest, InstanceFindsTheSceneManagerAndForgetsADestroyedOne) {
    EXPECT_EQ(QualityManager::Instance(), nullptr);
    QualityManager* q = MakeManager();
    EXPECT_EQ(QualityManager::Instance(), q);
    // The object is gone when this returns, without a world step, so the next lookup must not hand
    // out the pointer found before.
    world.DestroyImmediate(q->gameObject());
    EXPECT_EQ(QualityManager::Instance(), nullptr);
}

TEST_F(QualityManagerTest, ASearchThatFoundNoneIsRepeatedOnceAManagerIsBackInTheSameFrame) {
    QualityManager* kept = MakeManager();
    QualityManager* registered = MakeManager();
    kept->gameObject()->SetActive(false);
    // This leaves only kept, which is inactive and therefore not found.
    world.DestroyImmediate(registered->gameObject());
    EXPECT_EQ(QualityManager::Instance(), nullptr) << "the other one is inactive";
    // Asks again in the same frame. The miss must not be remembered, or kept would stay hidden
    // after it is activated below.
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
    // The single entry shows that the call with 9 raised no event; the save and the frame rate
    // still hold the values of Medium as well.
    EXPECT_EQ(announced, std::vector<QualityPreset>{QualityPreset::Medium});
}

TEST_F(QualityManagerTest, WakingAppliesTheStoredRecordsResolutionOutlineAndRampButNotTheFrameRate) {
    engine::Screen::SetDisplaySize(1920, 1080);
    SaveManager::Instance()->SetQualityPreset(QualityPreset::Low);
    // The Low record below asks for 30, so a target that is still -1 at the end shows that waking
    // did not touch it.
    world.SetTargetFrameRate(-1);
    auto* go = world.CreateGameObject("Quality");
    // Waking happens on activation and reads the record at that moment, so the object stays
    // inactive until all fields are set.
    go->SetActive(false);
    QualityManager* q = go->AddComponent<QualityManager>();
    q->lowPreset.preset = QualityPreset::Low;
    q->lowPreset.targetFPS = 30;
    q->lowPreset.outline = false;
    q->lowPreset.useRamp = false;
    // 1920 x 0.75 = 1440 and 1080 x 0.75 = 810, the size expected below.
    q->lowPreset.resolutionMultiplier = 0.75f;
    // Switched on beforehand, so that finding it off afterwards proves that waking turned it off.
    engine::ShaderGlobals::EnableKeyword("USE_RAMP");
    go->SetActive(true);

    EXPECT_EQ(q->onQualityChanged.Count(), 4u) << "an empty handler and the three of the manager";
    EXPECT_EQ(engine::Screen::RequestedWidth(), 1440);
    EXPECT_EQ(engine::Screen::RequestedHeight(), 810);
    EXPECT_EQ(engine::ShaderGlobals::MaximumLOD(), QualityManager::kNoOutlineLod);
    EXPECT_FALSE(engine::ShaderGlobals::IsKeywordEnabled("USE_RAMP"));
    EXPECT_EQ(world.TargetFrameRate(), -1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Display  is [1920x1080]"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Resolution is [1440x810]"));
    // The outline level is pushed before the ramp keyword.
    const auto& pushes = engine::ShaderGlobals::Log();
    // Guards the index size() - 2 below, which would wrap around on a list with fewer than two
    // entries.
    ASSERT_GE(pushes.size(), 2u);
    EXPECT_EQ(pushes[pushes.size() - 2].kind, engine::ShaderGlobals::Kind::MaximumLOD);
    EXPECT_EQ(pushes.back().kind, engine::ShaderGlobals::Kind::Keyword);
    EXPECT_EQ(pushes.back().Name(), "USE_RAMP");
}

TEST_F(QualityManagerTest, PortraitAndSmallDisplaysKeepTheirResolutionWithTheirLogLine) {
    struct Case {
        int width, height;
    };
    // A display needs at least 1280 x 720 to be scaled: 1080 is too narrow, 700 is too low, and
    // 800 x 480 fails on both.
    for (const Case c : {Case{1080, 2400}, Case{1600, 700}, Case{800, 480}}) {
        engine::Screen::Reset();
        engine::Screen::SetDisplaySize(c.width, c.height);
        // Differs from the display size, so the log line with 640x360 must come from the current
        // screen size, while the decision rests on the display.
        engine::Screen::SetSize(640, 360);
        log.Clear();
        QualitySettingsData settings;
        settings.resolutionMultiplier = 0.5f;
        // SetResolution is static, so no manager is needed here.
        QualityManager::SetResolution(settings);
        EXPECT_TRUE(log.Contains("Display  is [" + std::to_string(c.width) + "x" + std::to_string(c.height) + "]"));
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Screen in if [640x360] >> RETURN")) << c.width;
        EXPECT_FALSE(log.Contains("Resolution is"));
        EXPECT_EQ(engine::Screen::RequestedWidth(), 0) << "nothing requested";
    }
}

TEST_F(QualityManagerTest, ChangesReachTheBuiltInHandlersFirstThenTheSwitchesInStartOrder) {
    QualityManager* q = MakeManager();
    q->lowPreset.outline = false;
    q->lowPreset.useRamp = false;
    q->lowPreset.resolutionMultiplier = 0.75f;
    engine::Screen::SetDisplaySize(1920, 1080);
    std::vector<Told> told;
    MakeCheck("second", told);  // created first, started second below
    RecordingCheck* first = MakeCheck("first", told);
    // Holds this switch back for one step, so it starts after the other one.
    first->gameObject()->SetActive(false);
    world.Step(0.016);
    first->gameObject()->SetActive(true);
    world.Step(0.016);
    ASSERT_EQ(told.size(), 2u) << "each switch applies the record once when it starts";
    EXPECT_EQ(told[0].who, "second");
    EXPECT_EQ(told[1].who, "first");

    // Drops the two entries from starting, so only those of SetQuality are counted.
    told.clear();
    q->SetQuality(QualityPreset::Low);
    ASSERT_EQ(told.size(), 2u);
    // Both switches must already see Low in the globals: the outline level lowered, the ramp off
    // and a width of 1440, which is 0.75 of 1920.
    for (const Told& t : told) {
        EXPECT_EQ(t.preset, QualityPreset::Low);
        EXPECT_EQ(t.maximumLod, QualityManager::kNoOutlineLod);
        EXPECT_FALSE(t.ramp);
        EXPECT_EQ(t.requestedWidth, 1440);
    }
    EXPECT_EQ(told[0].who, "second");
    EXPECT_EQ(told[1].who, "first");

    world.DestroyImmediate(first->gameObject());
    // Before this there were six handlers: the empty one, the manager's three and two switches.
    // Destroying one switch leaves five.
    EXPECT_EQ(q->onQualityChanged.Count(), 5u) << "a destroyed switch leaves the event";
    told.clear();
    q->SetQuality(QualityPreset::High);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].preset, QualityPreset::High);
    // The High record keeps its defaults here, with outline and ramp on, so both come back after
    // Low.
    EXPECT_EQ(engine::ShaderGlobals::MaximumLOD(), QualityManager::kOutlineLod);
    EXPECT_TRUE(engine::ShaderGlobals::IsKeywordEnabled("USE_RAMP"));
}

TEST_F(QualityManagerTest, ASwitchWithoutAManagerWarnsAndNeverFollows) {
    std::vector<Told> told;
    MakeCheck("alone", told);
    world.Step(0.016);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "QualityManager is null!"));
    // The switch looked for a manager when it started and does not search again, so the event of
    // this later one does not reach it.
    QualityManager* q = MakeManager();
    q->SetQuality(QualityPreset::Low);
    EXPECT_TRUE(told.empty());
}

TEST_F(QualityManagerTest, ARecordNamingAnotherSlotIsTakenAsItsSlot) {
    auto* go = world.CreateGameObject("Quality");
    go->SetActive(false);
    QualityManager* q = go->AddComponent<QualityManager>();
    q->lowPreset.preset = QualityPreset::High;  // a copied record
    q->mediumPreset.preset = QualityPreset::Medium;
    q->highPreset.preset = QualityPreset::High;
    go->SetActive(true);
    // Waking rewrites the preset of the record to match its slot. The checks below confirm that
    // Low is then saved and leads back to this record.
    EXPECT_EQ(q->lowPreset.preset, QualityPreset::Low);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the Low record names preset 2"));
    q->SetQuality(QualityPreset::Low);
    EXPECT_EQ(SaveManager::Instance()->GetQualityPreset(), QualityPreset::Low);
    EXPECT_EQ(&q->GetQuality(), &q->lowPreset);
}

TEST(QualityManagerTemplateTest, ShippedTemplateHoldsLowMediumAndHighRecords) {
    // This test runs without the fixture, on its own world and log. The capture must exist before
    // Load, because the last check also covers warnings and errors from loading.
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
    // The comparison turns round here: tileLOD may only fall towards High, while glow distance and
    // resolution multiplier may only grow. Medium is not compared for these two.
    EXPECT_LE(q->lowPreset.glowMaxDistanceSqr, q->highPreset.glowMaxDistanceSqr);
    EXPECT_LE(q->lowPreset.resolutionMultiplier, q->highPreset.resolutionMultiplier);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u);
}

}  // namespace

}  // namespace tilehop
