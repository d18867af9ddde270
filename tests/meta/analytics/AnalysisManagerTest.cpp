#include "meta/analytics/AnalysisManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

class AnalysisManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { AnalysisManager::ClearRecordedEvents(); }
    void TearDown() override { AnalysisManager::ClearRecordedEvents(); }
    engine::LogCapture log;
};

TEST_F(AnalysisManagerTest, InstanceCreatesOneNamedObjectKeptAcrossScenes) {
    engine::World world;
    AnalysisManager* a = AnalysisManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->Name(), "AnalysisManager");
    EXPECT_EQ(a->gameObject()->SceneHandle(), engine::World::kPersistentScene);
    EXPECT_EQ(AnalysisManager::Instance(), a);
    EXPECT_EQ(world.FindObjectsOfType<AnalysisManager>().size(), 1u);
}

TEST_F(AnalysisManagerTest, InstanceUsesAnObjectOfItsNameFromTheScene) {
    engine::World world;
    engine::GameObject* placed = engine::GameObject::Create("AnalysisManager");
    AnalysisManager* a = AnalysisManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject(), placed);
    world.DestroyImmediate(placed);
    AnalysisManager* again = AnalysisManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject(), nullptr);
}

TEST_F(AnalysisManagerTest, EventsAreRecordedWithTheirParameters) {
    engine::World world;
    AnalysisManager::Instance()->onEvent("EnterMusicPanel");
    AnalysisManager::Instance()->onEvent("LevelProgress", {{"level", 12}, {"progress", "21 - 40%"}});
    const auto events = AnalysisManager::RecordedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, "EnterMusicPanel");
    EXPECT_EQ(events[0].parameters, nlohmann::json::object());
    EXPECT_EQ(events[1].eventId, "LevelProgress");
    EXPECT_EQ(events[1].parameters, (nlohmann::json{{"level", 12}, {"progress", "21 - 40%"}}));

    for (size_t i = 0; i < AnalysisManager::kRecordLimit + 5; ++i) AnalysisManager::Instance()->onEvent("Spam");
    const auto kept = AnalysisManager::RecordedEvents();
    EXPECT_EQ(kept.size(), AnalysisManager::kRecordLimit);
    EXPECT_EQ(kept.front().eventId, "Spam");
}

}  // namespace

}  // namespace tilehop
