// The daily track document: its JSON and what the reader does with text that is not a
// document, in and out of debug mode; stored as a container or as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

// Works on two temporary folders: the overlay holds the debug and log switches, the resources root
// holds the stored documents.
class DailyTrackDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();
        engine::Resources::SetOverlayRoots({overlay.Path()});
        FileManager::SetResourcesRoot(resources.Path());
        SetDebug(false);
    }
    // The roots and the debug mode are static state that outlives the fixture, so they are put
    // back for the tests that follow.
    void TearDown() override {
        FileManager::SetResourcesRoot("");
        engine::Resources::SetOverlayRoots({});
        Varel::DebugMode::ResetForTests();
        engine::Application::ResetPathsForTests();
    }
    // Can be called in the middle of a test: the reset after writing makes the debug mode forget
    // what it read before. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    void SetDebug(bool on) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "debugMode.txt", on ? "1" : "0"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "logMode.txt", "4"));
        Varel::DebugMode::ResetForTests();
    }
    // A row of n Basic tiles at height 1 on layer 0. The coin sits on index 1, so it needs n of at
    // least 2.
    static std::shared_ptr<LevelData> Level(int32_t n, bool coin) {
        auto level = std::make_shared<LevelData>();
        for (int32_t i = 0; i < n; ++i) {
            auto t = TileData::Make(Position(i, 1, 0), TileType::Basic);
            if (coin && i == 1) t->pickupData.type = PickupType::Coin;
            level->CreateTile(t);
        }
        // Gives splinesForLayer an entry, so the round trip covers a spline as well as tiles.
        level->AddSpline(0, SplineData(std::string("Straight")));
        return level;
    }

    testutil::TempDir overlay;
    testutil::TempDir resources;
    engine::LogCapture log;
};

TEST_F(DailyTrackDocumentTest, WritesOneKeyWithLevelObjectsAndReadsThemBack) {
    DailyChallengeSaveData document;
    document.segments = {Level(3, true), Level(2, false)};
    const std::optional<std::string> text = DailyChallengeSaveData::Serialize(document);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find('\n'), std::string::npos) << "re-indented";
    // ordered_json keeps the keys in the order of the text instead of sorting them.
    const auto json = nlohmann::ordered_json::parse(*text);
    ASSERT_EQ(json.size(), 1u);
    ASSERT_TRUE(json.at("segments").is_array());
    ASSERT_EQ(json["segments"].size(), 2u);
    for (const char* key : {"tiles", "environmentName", "minHeight", "themeId", "splinesForLayer"}) {
        EXPECT_TRUE(json["segments"][0].contains(key)) << key;
    }
    EXPECT_EQ(json["segments"][0], SerializedLevelDataManager::ToJson(*document.segments[0]));

    std::shared_ptr<DailyChallengeSaveData> back = DailyChallengeSaveData::Deserialize(*text);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->segments.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The levels read back are new objects, so they are compared by their serialized text and
        // not by pointer.
        EXPECT_EQ(SerializedLevelDataManager::Serialize(*back->segments[i]),
                  SerializedLevelDataManager::Serialize(*document.segments[i]));
    }
    // Compact text reads the same.
    EXPECT_EQ(DailyChallengeSaveData::Deserialize(json.dump())->segments.size(), 2u);
}

TEST_F(DailyTrackDocumentTest, StoredAsContainerOrPlainText) {
    DailyChallengeSaveData document;
    document.segments = {Level(4, true)};
    ASSERT_TRUE(
        DailyChallengeSaveData::Save("daily_easy_1", document, FileManager::DirectoryType::ResourcesDirectory, false));
    const std::string path = resources / "DailyLevelSaveFiles/daily_easy_1.bytes";
    auto bytes = engine::FileSystem::ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    // Guards the reads of bytes 0 and 3 below.
    ASSERT_GE(bytes->size(), 4u);
    // JSON text cannot begin with 0xEE, so this shows that the file was not stored as plain text.
    EXPECT_EQ((*bytes)[0], 0xEE);
    EXPECT_EQ((*bytes)[3], 0x00);
    auto read = DailyChallengeSaveData::Load("daily_easy_1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->segments.size(), 1u);

    // Same folder and extension as the container above, so only the content can tell the reader
    // which of the two forms it has.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(resources / "DailyLevelSaveFiles/daily_hard_2.bytes",
                                                 *DailyChallengeSaveData::Serialize(document)));
    read = DailyChallengeSaveData::Load("daily_hard_2");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->segments.size(), 1u);

    // A day without a file gives null, not an empty document.
    EXPECT_EQ(DailyChallengeSaveData::Load("daily_medium_3"), nullptr);
    EXPECT_EQ(DailyChallengeSaveData::Load("../daily_medium_3"), nullptr) << "names stay in the folder";
}

TEST_F(DailyTrackDocumentTest, TextThatIsNoDocument) {
    struct Case {
        // Null stands for the case whose text is put together in the loop, because it contains a
        // serialized level.
        const char* text;
        bool readOutsideDebug;  // a document comes back (possibly with fewer segments)
        // Compared only when a document comes back outside debug mode.
        size_t segments;
        bool readInDebug;
    };
    const std::string level = SerializedLevelDataManager::Serialize(*Level(2, false));
    // Text that does not parse or has no object at its root gives null in both modes. A missing
    // key reads as an empty list in both. The modes differ for damage inside the object: with
    // [level, 7] the normal mode drops the 7 and keeps 1 segment, while debug mode refuses the
    // whole document. A number in place of the list gives 0 segments or null in the same way.
    const std::vector<std::pair<std::string, Case>> cases = {
        {"not json", {"{ nope", false, 0, false}},
        {"null", {"null", false, 0, false}},
        {"array root", {"[1, 2]", false, 0, false}},
        {"no key", {"{}", true, 0, true}},
        {"empty list", {"{\"segments\": []}", true, 0, true}},
        {"not a list", {"{\"segments\": 3}", true, 0, false}},
        {"a hole", {nullptr, true, 1, false}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        const std::string text = c.text != nullptr ? c.text : "{\"segments\": [" + level + ", 7]}";
        // The previous case ended with debug mode on, so it is switched off again before the first
        // read.
        SetDebug(false);
        auto outside = DailyChallengeSaveData::Deserialize(text);
        EXPECT_EQ(outside != nullptr, c.readOutsideDebug);
        if (outside) {
            EXPECT_EQ(outside->segments.size(), c.segments);
        }
        SetDebug(true);
        EXPECT_EQ(DailyChallengeSaveData::Deserialize(text) != nullptr, c.readInDebug);
    }
    // The log gathers the messages of all the cases, so these two checks do not say which mode
    // wrote them. The index in segments[1] counts from 0 and means the 7 after the level.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "not JSON"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "segments[1]: not a level object"));
}

}  // namespace

}  // namespace tilehop
