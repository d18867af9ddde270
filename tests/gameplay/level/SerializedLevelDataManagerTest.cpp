/*
 * Fixes the JSON format of levels from both sides: the exact text the writer produces, and what
 * the reader accepts, repairs, skips or refuses. Most tests pass a LevelData or a literal document
 * through SerializedLevelDataManager and then look at the resulting level together with the
 * captured log, because the reader reports bad values there and carries on with defaults. Debug
 * mode changes this, turning such documents into failures, so the fixture sets the mode through
 * files in a temporary folder before each test and resets the cached state afterwards.
 */
#include "gameplay/level/SerializedLevelDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DebugMode.h"
#include "core/util/JsonHelper.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

using Json = SerializedLevelDataManager::Json;
using engine::LogSeverity;

// Resources in a fresh folder: everything is logged, debug mode as the test asks.
class LevelJsonTest : public ::testing::Test {
  protected:
    // Starts each test with debug mode off, where the reader tolerates bad values. A test that
    // wants it on calls UseDebug(true) itself, which overwrites the file.
    void SetUp() override { UseDebug(false); }
    void TearDown() override {
        // Paths and debug mode are global to the process, so leaving them set would point later
        // tests at a folder that belonged to this one.
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }
    void UseDebug(bool on) {
        engine::Application::SetDataPath(dir.Path());
        engine::Application::SetPersistentDataPath(dir / "persistent");
        ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "logMode.txt", "4"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / "debugMode.txt", on ? "1" : "0"));
        // Must come after the files are written: it drops the mode already read, so the next query
        // picks up the new contents.
        Varel::DebugMode::ResetForTests();
    }

    testutil::TempDir dir;
    engine::LogCapture log;
};

TileDataPtr Tile(int32_t i, int32_t h, int32_t l, TileType type) { return std::make_shared<TileData>(i, h, l, type); }

// A level using every field of the format.
std::shared_ptr<LevelData> RichLevel() {
    // Six tiles, one spline per layer for three layers, and values chosen to be easy to lose:
    // negative heights and indices, a name with quotes and a line break that need escaping, and a
    // spline without a name.
    auto level = std::make_shared<LevelData>();
    level->CreateTile(Tile(0, 0, 0, TileType::Start));
    auto coin = Tile(1, 0, 0, TileType::Basic);
    coin->pickupData = PickupData(PickupType::Coin);
    level->CreateTile(coin);
    auto moving = Tile(2, 1, 0, TileType::HorizontalMoving);
    moving->movingTileData = MovingTileData(MovingTileState::Right, MovingTileState::Left);
    level->CreateTile(moving);
    auto growing = Tile(3, 0, 1, TileType::VerticalGrowing);
    growing->growingTileData.growHeight = -2;
    level->CreateTile(growing);
    auto checkpoint = Tile(100, 2, 0, TileType::Checkpoint);  // key wraps to a negative number
    checkpoint->checkpointData.checkpointValue = 3;
    checkpoint->pickupData = PickupData(PickupType::Point);
    checkpoint->pickupData.isPickedUp = true;
    level->CreateTile(checkpoint);
    level->CreateTile(Tile(-5, 0, 0, TileType::End));
    level->environmentName = "Environment_Level \"7\"\n";
    level->minHeight = -1;
    level->themeId = ThemeId::Kidsroom;
    // Added out of order on purpose. The map keeps insertion order, so layer 1 must still come
    // first after a round trip.
    level->AddSpline(1, SplineData(std::string("Splines/Two")));
    level->AddSpline(0, SplineData(std::string("Splines/One")));
    level->AddSpline(2, SplineData(std::nullopt));
    return level;
}

}  // namespace

TEST_F(LevelJsonTest, CompactDocumentHasTheFixedShape) {
    LevelData level;
    level.CreateTile(Tile(0, 0, 0, TileType::Basic));
    level.AddSpline(0, SplineData(std::string("S")));
    // Spelled out in full because existing files depend on it: the order of the fields, enums
    // written by name, maps as arrays of Key and Value, and a missing name as null. The tile key
    // is computed from the position; 960034997 is the one for index 0, height 0, layer 0.
    EXPECT_EQ(
        SerializedLevelDataManager::Serialize(level),
        R"({"tiles":{"data":[{"Key":960034997,"Value":{"type":"Basic","position":{"index":0,"height":0,"layer":0},)"
        R"("pickupData":{"type":"Empty","isPickedUp":false},"checkpointData":{"checkpointValue":0},)"
        R"("movingTileData":{"originalState":"Left","state":"Left"},"growingTileData":{"growHeight":0}}}]},)"
        R"("environmentName":null,"minHeight":0,"themeId":"Laboratory",)"
        R"("splinesForLayer":[{"Key":0,"Value":{"prefabName":"S"}}]})");
}

TEST_F(LevelJsonTest, EmptyMapsAndMissingGrid) {
    LevelData none;
    // A level that never had a tile has no grid, written as null. An empty map is written as {}
    // although a filled one is an array, so the reader has to accept both.
    EXPECT_EQ(SerializedLevelDataManager::Serialize(none),
              R"({"tiles":null,"environmentName":null,"minHeight":0,"themeId":"Laboratory","splinesForLayer":{}})");
    auto back = SerializedLevelDataManager::Deserialize(SerializedLevelDataManager::SerializeFormatted(none));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->tiles, nullptr);
    EXPECT_TRUE(back->GetTile(1, 2, 0)->IsEmpty());

    LevelData emptyGrid;
    // Removing a tile from a level without a grid still creates the grid, which gives the third
    // form: present but empty.
    emptyGrid.RemoveTileAtPosition({0, 0, 0});
    EXPECT_EQ(SerializedLevelDataManager::ToJson(emptyGrid)["tiles"].dump(), R"({"data":{}})");
}

TEST_F(LevelJsonTest, WriteReadWriteIsByteIdentical) {
    auto level = RichLevel();
    std::string first = SerializedLevelDataManager::SerializeFormatted(*level);
    // The formatted text is the compact text with layout applied, so the two cannot differ in
    // content.
    EXPECT_EQ(first, Varel::JsonHelper::FormatJson(SerializedLevelDataManager::Serialize(*level)));
    auto back = SerializedLevelDataManager::Deserialize(first);
    ASSERT_NE(back, nullptr);
    // Comparing text covers order and escaping as well as values. The field checks below are still
    // needed, since a value lost by the writer would be missing from both texts.
    EXPECT_EQ(SerializedLevelDataManager::SerializeFormatted(*back), first);

    // The fields came back, tiles under the same keys, in the same order.
    EXPECT_EQ(back->environmentName, level->environmentName);
    EXPECT_EQ(back->minHeight, -1);
    EXPECT_EQ(back->themeId, ThemeId::Kidsroom);
    ASSERT_EQ(back->splinesForLayer.Size(), 3u);
    EXPECT_EQ(back->splinesForLayer.Entries()[0].first, 1);
    EXPECT_EQ(back->splinesForLayer.Find(2)->prefabName, std::nullopt);
    ASSERT_EQ(back->tiles->Count(), level->tiles->Count());
    for (size_t i = 0; i < level->tiles->Count(); ++i) {
        const auto& [key, tile] = level->tiles->data.Entries()[i];
        const auto& [backKey, backTile] = back->tiles->data.Entries()[i];
        EXPECT_EQ(backKey, key);
        EXPECT_EQ(backTile->type, tile->type);
        EXPECT_EQ(backTile->position, tile->position);
        EXPECT_EQ(backTile->pickupData, tile->pickupData);
        EXPECT_EQ(backTile->checkpointData, tile->checkpointData);
        EXPECT_EQ(backTile->movingTileData, tile->movingTileData);
        EXPECT_EQ(backTile->growingTileData, tile->growingTileData);
    }
    EXPECT_EQ(back->tiles->length, SparseMatrixTileData::kInitialLength) << "bounds wait for a recalculation";
    EXPECT_FALSE(log.Contains(LogSeverity::Warning, "")) << "a clean document reads without warnings";
}

TEST_F(LevelJsonTest, SavingDropsEmptyCellsAndOverridesAreNotWritten) {
    auto level = RichLevel();
    level->Prepare();  // marks grown cells and overrides
    level->Beat(0, 0);
    // The growing tile stands at index 3, height 0, layer 1 with a growHeight of -2, so its growth
    // reaches height -2. The empty cell there exists only in memory and gives the save something
    // to drop.
    ASSERT_TRUE(level->tiles->Find(3, -2, 1) != nullptr);
    ASSERT_TRUE(level->tiles->Find(3, -2, 1)->type == TileType::Empty);
    ASSERT_TRUE(SerializedLevelDataManager::SaveLevelData("Rich", *level, FileManager::DirectoryType::GameDirectory,
                                                          FileManager::FileType::LevelSave, true));
    // Looks at the level that was saved, not the loaded one: saving removes the empty cells from
    // the caller's grid too.
    for (const TileDataPtr& t : *level->tiles) EXPECT_NE(t->type, TileType::Empty) << t->position.ToString();
    auto back = SerializedLevelDataManager::LoadLevelData("Rich", FileManager::DirectoryType::GameDirectory,
                                                          FileManager::FileType::LevelSave);
    ASSERT_NE(back, nullptr);
    // The six tiles of RichLevel, without the cells added by Prepare and Beat.
    EXPECT_EQ(back->tiles->Count(), 6u);
    for (const TileDataPtr& t : *back->tiles) EXPECT_FALSE(t->IsEmptyOverride().has_value());
    EXPECT_EQ(back->GetTile(2, 1, 0)->movingTileData.state, MovingTileState::Left)
        << "state written as it was in memory";
    EXPECT_EQ(SerializedLevelDataManager::LoadLevelData("NoSuchLevel", FileManager::DirectoryType::GameDirectory,
                                                        FileManager::FileType::LevelSave),
              nullptr);
    EXPECT_TRUE(SerializedLevelDataManager::RemoveLevelData("Rich", FileManager::DirectoryType::GameDirectory,
                                                            FileManager::FileType::LevelSave));
}

TEST_F(LevelJsonTest, ReaderAcceptsNumbersForEnumsBothMapFormsAndSkipsWhatDoesNotConvert) {
    struct Case {
        const char* name;
        const char* json;
        ThemeId theme;
        int32_t minHeight;
        size_t tiles;  // stored tiles (SIZE_MAX: no grid)
        size_t splines;
        // Separates content that is ignored from content that is refused. An unknown key passes
        // silently; a value of a known key that does not convert is logged, keeps its default, and
        // does not stop the rest from being read. For 4294967296, which is 2^32, the warning is
        // the real check, because cutting it to 32 bits would also give the expected 0.
        bool warned;
    } cases[] = {
        {"theme by number", R"({"themeId":3})", ThemeId::Office, 0, SIZE_MAX, 0, false},
        {"unknown theme name", R"({"themeId":"office","minHeight":4})", ThemeId::Laboratory, 4, SIZE_MAX, 0, true},
        {"theme number without name", R"({"themeId":17})", ThemeId::Laboratory, 0, SIZE_MAX, 0, true},
        {"unknown keys ignored", R"({"extra":[1,2],"minHeight":2,"MinHeight":9})", ThemeId::Laboratory, 2, SIZE_MAX, 0,
         false},
        {"height not a number", R"({"minHeight":"2","themeId":"Jungle"})", ThemeId::Jungle, 0, SIZE_MAX, 0, true},
        {"height out of range", R"({"minHeight":4294967296})", ThemeId::Laboratory, 0, SIZE_MAX, 0, true},
        {"object map form",
         R"({"tiles":{"data":{"960034997":{"type":"Basic"}}},"splinesForLayer":{"3":{"prefabName":"A"}}})",
         ThemeId::Laboratory, 0, 1, 1, false},
        {"empty forms", R"({"tiles":{"data":{}},"splinesForLayer":{}})", ThemeId::Laboratory, 0, 0, 0, false},
        {"grid without data", R"({"tiles":{}})", ThemeId::Laboratory, 0, 0, 0, false},
        {"later spline entry replaces",
         R"({"splinesForLayer":[{"Key":0,"Value":{"prefabName":"A"}},{"Key":0,"Value":{"prefabName":"B"}}]})",
         ThemeId::Laboratory, 0, SIZE_MAX, 1, false},
        {"bad entries skipped",
         R"({"tiles":{"data":[5,{"Key":960034997},{"Key":960034997,"Value":null},{"Key":960034997,"Value":{"type":"Spike","pickupData":7}}]}})",
         ThemeId::Laboratory, 0, 1, 0, true},
        {"tiles not an object", R"({"tiles":[1],"minHeight":1})", ThemeId::Laboratory, 1, SIZE_MAX, 0, true},
    };
    for (const Case& c : cases) {
        // Without this, a warning from an earlier row would count for the later ones.
        log.Clear();
        auto level = SerializedLevelDataManager::Deserialize(c.json);
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_EQ(level->themeId, c.theme) << c.name;
        EXPECT_EQ(level->minHeight, c.minHeight) << c.name;
        // A missing grid and an empty one are different results, so the missing one is mapped to a
        // number that no count reaches.
        EXPECT_EQ(level->tiles ? level->tiles->Count() : SIZE_MAX, c.tiles) << c.name;
        EXPECT_EQ(level->splinesForLayer.Size(), c.splines) << c.name;
        EXPECT_EQ(log.Count(LogSeverity::Warning) > 0, c.warned) << c.name;
    }
    // The table only counts entries, so the contents are checked here: with a repeated key the
    // later value, B, has to win.
    auto later = SerializedLevelDataManager::Deserialize(
        R"({"splinesForLayer":[{"Key":0,"Value":{"prefabName":"A"}},{"Key":0,"Value":{"prefabName":"B"}}]})");
    EXPECT_EQ(later->splinesForLayer.Find(0)->prefabName, "B");
    // Two bad values inside one good tile. The number 7 is no pickup object and 2.5 is no whole
    // number, so both fields keep their defaults while the type is kept.
    auto skipped = SerializedLevelDataManager::Deserialize(
        R"({"tiles":{"data":[{"Key":960034997,"Value":{"type":"Spike","pickupData":7,"growingTileData":{"growHeight":2.5}}}]}})");
    TileDataPtr t = skipped->GetTile(0, 0, 0);
    EXPECT_EQ(t->type, TileType::Spike) << "the rest of the tile is still read";
    EXPECT_EQ(t->pickupData, PickupData());
    EXPECT_EQ(t->growingTileData.growHeight, 0);
}

TEST_F(LevelJsonTest, ATileUnderAWrongKeyIsFiledUnderItsPosition) {
    auto level = SerializedLevelDataManager::Deserialize(
        R"({"tiles":{"data":[{"Key":5,"Value":{"type":"Basic","position":{"index":1,"height":0,"layer":0}}},)"
        R"({"Value":{"type":"End","position":{"index":2,"height":0,"layer":0}}}]}})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTile(1, 0, 0)->type, TileType::Basic);
    EXPECT_EQ(level->GetTile(2, 0, 0)->type, TileType::End);
    EXPECT_EQ(level->tiles->data.Find(5), nullptr);
    // The position decides and the stored key is only compared with it. Key 5 does not match index
    // 1, whose key is 981592446, so the tile moves there; an entry with no key at all is handled
    // the same way and reported as (none).
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "stored under key 5, filed under 981592446"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "stored under key (none)"));
    // Writing the level again repairs the document. The comma in the search text makes sure that
    // only the whole key 5 matches, not a longer key starting with 5.
    EXPECT_EQ(SerializedLevelDataManager::Serialize(*level).find("\"Key\":5,"), std::string::npos);
}

TEST_F(LevelJsonTest, NamesThatBecomePathsAreKeptAsText) {
    auto level = SerializedLevelDataManager::Deserialize(
        R"({"environmentName":"../../etc/passwd","splinesForLayer":[{"Key":0,"Value":{"prefabName":"/abs\\x"}}]})");
    ASSERT_NE(level, nullptr);
    // Reading neither rejects nor rewrites such text, so a document survives loading and saving
    // unchanged. Turning a name into a path is a separate step and has to do its own checking.
    EXPECT_EQ(level->environmentName, "../../etc/passwd");
    EXPECT_EQ(level->splinesForLayer.Find(0)->prefabName, "/abs\\x");
}

TEST_F(LevelJsonTest, BrokenDocumentsGiveNoneWithAnError) {
    // Several of these are valid JSON, such as the array, null, 42 and the string, but a level has
    // to be an object. The others are cut off, carry an extra bracket, start with bytes that are
    // not text, or hold a number too large for a double.
    const char* broken[] = {"",   "{",        "{\"tiles\":", "[1,2]",      "null",
                            "42", "\"text\"", "{\"a\":1}}",  "\xff\xfe{}", "{\"minHeight\":1e999}"};
    for (const char* text : broken) {
        log.Clear();
        EXPECT_EQ(SerializedLevelDataManager::Deserialize(text), nullptr) << text;
        EXPECT_GT(log.Count(LogSeverity::Error), 0u) << text;
    }
    // Nesting this deep must end in a normal failure; a reader that recursed once per bracket
    // could run out of stack.
    std::string deep(100000, '[');
    EXPECT_EQ(SerializedLevelDataManager::Deserialize(deep), nullptr);
}

TEST_F(LevelJsonTest, DebugModeRefusesDocumentsWithWarnings) {
    UseDebug(true);
    // With debug mode off the same kind of document loads as Laboratory with a warning; here the
    // problem is logged as an error and no level is returned.
    EXPECT_EQ(SerializedLevelDataManager::Deserialize(R"({"themeId":"Nowhere"})"), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "themeId: not a known value"));
    // An unknown key causes no warning, so it is accepted in debug mode too.
    EXPECT_NE(SerializedLevelDataManager::Deserialize(R"({"themeId":"Jungle","unknown":1})"), nullptr);
}

}  // namespace tilehop
