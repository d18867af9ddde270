/*
 * Checks two recorders of analytics events: one keeps events in memory and, when switched on, also
 * writes JSON lines to a file; the other remembers logged values in the preferences. The memory
 * record is static, so the first fixture clears it on both sides of a test. The file tests switch
 * the file on after the shared services are up and off before they go down, and read it back line
 * by line. The last two tests use no fixture, so the preferences test sets its own data folder and
 * undoes that at the end.
 */
#include "meta/analytics/AnalysisManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/MetaServicesFixture.h"
#include "meta/analytics/AnalyticsEvents.h"
#include "meta/analytics/AnalyticsManager.h"

namespace tilehop {

namespace {

class AnalysisManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { AnalysisManager::ClearRecordedEvents(); }
    void TearDown() override { AnalysisManager::ClearRecordedEvents(); }
    engine::LogCapture log;
};

TEST_F(AnalysisManagerTest, InstanceCreatesOneNamedObjectKeptAcrossScenes) {
    // The world comes first because Instance() puts its object into it; the search at the end runs
    // over this same world.
    engine::World world;
    AnalysisManager* a = AnalysisManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->Name(), "AnalysisManager");
    EXPECT_EQ(a->gameObject()->SceneHandle(), engine::World::kPersistentScene);
    EXPECT_EQ(AnalysisManager::Instance(), a);
    // Two calls have been made by now, so a count of 1 shows that the second found the first
    // object and did not create another.
    EXPECT_EQ(world.FindObjectsOfType<AnalysisManager>().size(), 1u);
}

TEST_F(AnalysisManagerTest, InstanceUsesAnObjectOfItsNameFromTheScene) {
    engine::World world;
    // Only the name links this object to the manager: nothing here adds the component, so
    // Instance() has to supply it on the placed object.
    engine::GameObject* placed = engine::GameObject::Create("AnalysisManager");
    AnalysisManager* a = AnalysisManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject(), placed);
    // From here on `a` belongs to a destroyed object, so Instance() must not hand out a remembered
    // pointer without noticing this. Comparing the new pointer with `a` would prove little, as a
    // freed address can be used again.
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
    // An event without parameters is stored with an empty JSON object; a JSON null would not
    // compare equal to it.
    EXPECT_EQ(events[0].parameters, nlohmann::json::object());
    EXPECT_EQ(events[1].eventId, "LevelProgress");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(events[1].parameters, (nlohmann::json{{"level", 12}, {"progress", "21 - 40%"}}));

    // With the two events above this makes kRecordLimit + 7 calls, so seven entries must go. The
    // front being "Spam" shows that the oldest are dropped; if new events were refused instead,
    // "EnterMusicPanel" would still be first.
    for (size_t i = 0; i < AnalysisManager::kRecordLimit + 5; ++i) AnalysisManager::Instance()->onEvent("Spam");
    const auto kept = AnalysisManager::RecordedEvents();
    EXPECT_EQ(kept.size(), AnalysisManager::kRecordLimit);
    EXPECT_EQ(kept.front().eventId, "Spam");
}

}  // namespace

}  // namespace tilehop

namespace tilehop {

namespace {

// Reads the log back as one JSON value per line. A file that can't be opened gives an empty list,
// while a line that isn't valid JSON makes parse throw and so fails the test.
std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(AnalysisManager::LogPath());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsFileTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        AnalysisManager::EnableFile(true);
    }
    void TearDown() override {
        AnalysisManager::EnableFile(false);
        MetaServicesFixture::TearDown();
    }
};

TEST_F(AnalyticsFileTest, OneArgumentEventsBeginTheirMissionTwiceTwoArgumentEventsOnceWithoutParameters) {
    AnalysisManager* analytics = AnalysisManager::Instance();
    // This call writes two lines and the next one writes one, which gives the 3 lines below:
    // indexes 0 and 1 for the first event, index 2 for the second.
    analytics->onEvent("EnterMusicPanel");
    analytics->onEvent("UnlockHat", {{"hat", "Crown"}});
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["kind"], "missionBegin");
        // A literal time can only match while the clock stands still; this test doesn't set it, so
        // it depends on the fixture for that.
        EXPECT_EQ(lines[i]["time"], "2024-05-06 16:54:51");
        EXPECT_EQ(lines[i]["event"], i < 2 ? "EnterMusicPanel" : "UnlockHat");
        EXPECT_EQ(lines[i].size(), 3u) << lines[i].dump() << ": nothing of the parameters";
    }
    EXPECT_EQ(AnalysisManager::RecordedEvents().size(), 2u) << "the record keeps one entry per call";
    EXPECT_EQ(AnalysisManager::RecordedEvents()[1].parameters, (nlohmann::json{{"hat", "Crown"}}));
}

TEST_F(AnalyticsFileTest, TheServiceStartNamesARandomInstallIdKeptInThePreferences) {
    AnalysisManager* analytics = AnalysisManager::Instance();
    analytics->StartService();
    // The second start must add no line, hence the single line expected below.
    analytics->StartService();
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "start");
    const std::string id = lines[0]["player"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::Preferences::GetString(AnalysisManager::kInstallIdKey), id);
    // Reset drops the values held in memory, so the next read has to come from the stored file.
    // DeleteAll removes the stored id too, which is why the call after it must draw another.
    engine::Preferences::Reset();
    EXPECT_EQ(AnalysisManager::InstallId(), id) << "stored on disk";
    engine::Preferences::DeleteAll();
    EXPECT_NE(AnalysisManager::InstallId(), id) << "a new install draws a new one";

    // The switch stops the file only. The one entry in memory is this event, which also shows that
    // the two service starts leave nothing in the record.
    engine::Preferences::SetString(AnalysisManager::kEnabledKey, "off");
    analytics->onEvent("EnterMusicPanel");
    EXPECT_EQ(FileLines().size(), 1u) << "switched off";
    EXPECT_EQ(AnalysisManager::RecordedEvents().size(), 1u) << "still recorded in memory";
}

TEST(AnalyticsEvents, FortyDistinctIdentifiersAsWritten) {
    // A set drops repeats, so an identifier that was pasted over another would bring the count
    // below 40.
    std::set<std::string_view> ids(AnalyticsEvents::kAll.begin(), AnalyticsEvents::kAll.end());
    EXPECT_EQ(ids.size(), 40u);
    // The comma is part of a single identifier and not a separator, so the spelling without it
    // must stay unknown.
    EXPECT_TRUE(AnalyticsEvents::IsKnown("NumberOfEntrants,Times"));
    EXPECT_FALSE(AnalyticsEvents::IsKnown("NumberOfEntrantsTimes"));
}

TEST(AnalyticsManager, RemembersWhatWasLoggedInThePreferences) {
    testutil::TempDir folder;
    engine::Application::SetPersistentDataPath(folder.Path());
    // Reset after the path change, so that values read earlier from another folder don't show up
    // in this one.
    engine::Preferences::Reset();
    AnalyticsManager::LogIncrementedEvent("Runs", "level", 3);
    // The key is "Analytics_", the event, a dot and the parameter name. The amount is added to
    // what is stored: 3 after the first call, 6 after the second.
    EXPECT_EQ(engine::Preferences::GetInt("Analytics_Runs.level"), 3);
    AnalyticsManager::LogIncrementedEvent("Runs", "level", 3);
    EXPECT_EQ(engine::Preferences::GetInt("Analytics_Runs.level"), 6);
    AnalyticsManager::CheckedLogEvent("Opened");
    EXPECT_EQ(engine::Preferences::GetString("Analytics_Opened"), "EXISTS");
    engine::LogCapture log;
    AnalyticsManager::LogEventOnlyIfChanged("Pick", "hat", "Crown");
    AnalyticsManager::LogEventOnlyIfChanged("Pick", "hat", "Crown");
    EXPECT_EQ(engine::Preferences::GetString("Analytics_Pick.hat"), "Crown");
    EXPECT_EQ(AnalyticsManager::RoundDown(47, 10), 40);
    // Rounds towards minus infinity. Plain integer division would cut -3 / 10 to 0 and give 0
    // instead of -10.
    EXPECT_EQ(AnalyticsManager::RoundDown(-3, 10), -10);
    // Both are process-wide, so they are put back before the temporary folder goes out of scope
    // and the next test starts.
    engine::Preferences::Reset();
    engine::Application::ResetPathsForTests();
}

}  // namespace

}  // namespace tilehop
