// The level files shipped in assets/LevelSaveFiles: each one reads through the store and the
// level JSON, is a well-formed track on layer 0, names spline templates that exist, writes back
// to the same bytes, and can be played to its end by the ball's move rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "TrackMoveRules.h"
#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Obstacle.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

// The shipped levels in play order, by level pack.
const std::vector<std::vector<std::string>> kPacks = {
    {"Tutorial", "Level_0_1", "Level_0_2"},
    {"Level_1_0", "Level_1_1", "Level_1_2"},
};

// Flattens the packs in play order, Tutorial first and Level_1_2 last. A level added to a pack is
// picked up by each test that loops over this list.
std::vector<std::string> AllNames() {
    std::vector<std::string> out;
    for (const auto& pack : kPacks) out.insert(out.end(), pack.begin(), pack.end());
    return out;
}

// Whatever is not Info counts, so a mere warning fails a level just as an error does.
bool HasWarningOrError(const engine::LogCapture& log) {
    for (const auto& e : log.Entries()) {
        if (e.severity != engine::LogSeverity::Info) return true;
    }
    return false;
}

using tracktest::MoveRules;

// The world is a member, so it is there before SetUp runs and outlives the body of each test,
// including the levels and spline templates loaded in it.
class CheckedInLevelsTest : public ::testing::Test {
  protected:
    // The asset paths, the store's root and the debug switches are shared by the whole process.
    // They are set back here so that a test run earlier in the same binary cannot decide which
    // files are read.
    void SetUp() override {
        engine::Application::ResetPathsForTests();  // the packaged assets
        FileManager::SetResourcesRoot("");
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override { Varel::DebugMode::ResetForTests(); }

    // The capture lives only as long as this call, so just the messages logged while reading this
    // one level count. The check does not stop the test, and the result may be null, which is why
    // callers assert on it before they use it.
    std::shared_ptr<LevelData> Load(const std::string& name) {
        engine::LogCapture log;
        auto level = LevelData::CreateFromSave(name);
        EXPECT_FALSE(HasWarningOrError(log)) << name << " reads with warnings";
        return level;
    }

    engine::World world;
};

// Asks the store what it holds, so unlike AllNames it also returns files that belong to no pack.
std::vector<std::string> StoredNames() {
    return FileManager::GetFileNames(FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::LevelSave);
}

TEST_F(CheckedInLevelsTest, TheStoreListsEveryShippedLevel) {
    std::vector<std::string> stored = StoredNames();
    // Checked in one direction only: stored files that are in no pack are allowed.
    for (const std::string& name : AllNames()) {
        EXPECT_TRUE(std::find(stored.begin(), stored.end(), name) != stored.end()) << name;
    }
}

TEST_F(CheckedInLevelsTest, EveryLevelIsAWellFormedTrackOnLayerZero) {
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        auto level = Load(name);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->tiles, nullptr);

        std::vector<Position> starts, ends;
        std::set<int32_t> covered;
        for (const auto& [key, tile] : level->tiles->data) {
            // The map's key has to be the one worked out from the tile's own position, or the key
            // and the tile would name different cells.
            EXPECT_EQ(key, SparseMatrixTileData::CellKey(tile->position)) << tile->position.ToString();
            EXPECT_EQ(tile->position.layer, 0) << tile->position.ToString();
            EXPECT_NE(tile->type, TileType::Empty) << tile->position.ToString();
            EXPECT_FALSE(tile->pickupData.isPickedUp) << tile->position.ToString();
            if (tile->type == TileType::Start) starts.push_back(tile->position);
            if (tile->type == TileType::End) ends.push_back(tile->position);
            // A ceiling spike hangs over the track and carries nothing, so an index that holds
            // only a ceiling spike still counts as a gap.
            if (tile->type != TileType::CeilingSpike) covered.insert(tile->position.index);
            if (tile->type == TileType::HorizontalMoving) {
                // It slides into its neighbour, which is then part of the track too.
                const MovingTileData& m = tile->movingTileData;
                EXPECT_EQ(m.state, m.originalState);
                // A tile resting Left slides to the next index, any other one to the index before.
                // At index 12, Left covers 12 and 13, and the other side covers 11 and 12.
                covered.insert(tile->position.index + (m.originalState == MovingTileState::Left ? 1 : -1));
            }
        }
        // These have to be asserts, since the first element of both lists is read right after.
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        ASSERT_LT(starts[0].index, ends[0].index);
        for (int32_t i = starts[0].index; i <= ends[0].index; ++i) {
            EXPECT_TRUE(covered.count(i)) << "gap in the track at index " << i;
        }
        // Both ends count, so a start at 0 and an end at 39 make 40, the shortest length allowed.
        const int32_t length = ends[0].index - starts[0].index + 1;
        EXPECT_GE(length, 40);
        EXPECT_LE(length, 120);

        // All tiles are on layer 0, so exactly one spline is expected and it has to be the one for
        // that layer.
        ASSERT_EQ(level->splinesForLayer.Size(), 1u);
        const SplineData* spline = level->splinesForLayer.Find(0);
        ASSERT_NE(spline, nullptr);
        ASSERT_TRUE(spline->prefabName.has_value());
        GameSpline* prefab = GameSplineTemplates::Load(*spline->prefabName);
        ASSERT_NE(prefab, nullptr) << *spline->prefabName;
        // Tiles past the spline's end would be laid on a straight extension.
        EXPECT_TRUE(prefab->TrackSpline()->GetSpline().ControlPointCount() >= 2);
    }
}

// Every level file in the folder (track segments included), not only the adventure levels.
TEST_F(CheckedInLevelsTest, EveryStoredLevelReadsCleanlyAndWritesBackTheSameBytes) {
    for (const std::string& name : StoredNames()) {
        SCOPED_TRACE(name);
        auto level = Load(name);
        ASSERT_NE(level, nullptr);
        // Reads the raw file past the store's own loading, so that the comparison is with the
        // bytes on disk and not with something already unpacked.
        auto stored = engine::FileSystem::ReadAllBytes(engine::Application::DataPath() + "/" +
                                                       std::string(FileManager::levelFilesFolderPath) + "/" + name +
                                                       std::string(FileManager::levelFileExtension));
        ASSERT_TRUE(stored.has_value());
        // Formatting and compressing must give the same bytes on each run, or an unchanged level
        // would show up as different here.
        auto again = FileManager::Compress(SerializedLevelDataManager::SerializeFormatted(*level));
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(*again == *stored) << "the checked-in file differs from what the store writes";
        // A stored file may have no tiles at all, and then an empty map is walked. The conditional
        // gives a map by value, which the range-for keeps alive until the loop ends.
        for (const auto& [key, tile] : level->tiles ? level->tiles->data : SparseMatrixTileData::Map{}) {
            EXPECT_EQ(key, SparseMatrixTileData::CellKey(tile->position)) << tile->position.ToString();
        }
        for (const auto& [layer, spline] : level->splinesForLayer) {
            EXPECT_TRUE(spline.prefabName && GameSplineTemplates::Exists(*spline.prefabName))
                << "layer " << layer << " names no spline template";
        }
    }
}

TEST_F(CheckedInLevelsTest, EveryLevelCanBePlayedToItsEndWhereverTheSlidingTilesAre) {
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        auto level = Load(name);
        ASSERT_NE(level, nullptr);
        // Prepare comes before the move rules are built and before movingTiles is read.
        level->Prepare();
        EXPECT_TRUE(MoveRules(*level).EndReachable()) << "with the sliding tiles at home";
        // Beat 0 slides every moving tile near the ball over to its neighbouring cell.
        for (const Position& p : std::vector<Position>(level->movingTiles)) level->Beat(0, p.index);
        EXPECT_TRUE(MoveRules(*level).EndReachable()) << "with the sliding tiles moved over";
    }
}

// Positions read as index, height, layer. The expected moves follow from the small track laid out
// below, so changing one tile there can change several of them.
TEST_F(CheckedInLevelsTest, MoveRulesMatchTheBallOnSmallTracks) {
    // A flat track with a stair, a spike and a ceiling spike, to keep the playability check
    // itself honest.
    LevelData level;
    // A later put on the same cell takes the place of the earlier tile. The spikes at 6 and 7 rely
    // on this, as the loop has already laid basic tiles there.
    auto put = [&](int32_t i, int32_t h, TileType t) { level.CreateTile(std::make_shared<TileData>(i, h, 0, t)); };
    put(0, 0, TileType::Start);
    for (int32_t i = 1; i <= 9; ++i) put(i, 0, TileType::Basic);
    put(3, 1, TileType::Basic);  // stair at 3 (then the track stays at height 1 for one cell)
    put(4, 1, TileType::Basic);
    put(6, 0, TileType::Spike);         // the track drops back to 0 at 5; spike at 6
    put(8, 2, TileType::CeilingSpike);  // over index 8
    put(10, 0, TileType::End);
    level.Prepare();
    MoveRules rules(level);
    using Move = MoveRules::Move;
    EXPECT_EQ(rules.Apply({2, 0, 0}, Move::Step), std::nullopt) << "a step into a stair is blocked";
    // The tap turns into a jump up because of the stair ahead, and that jump goes one index on and
    // one height up, from (2, 0) to (3, 1).
    EXPECT_EQ(rules.TapAction({2, 0, 0}), Move::JumpUp);
    EXPECT_EQ(rules.Apply({2, 0, 0}, Move::JumpUp), (Position{3, 1, 0}));
    EXPECT_EQ(rules.Apply({4, 1, 0}, Move::Step), (Position{5, 0, 0})) << "drops to the lower tile";
    EXPECT_EQ(rules.Apply({5, 0, 0}, Move::Step), std::nullopt) << "lands on the spike";
    // With a spike ahead the tap jumps forward two cells, from 5 over 6 to 7.
    EXPECT_EQ(rules.Apply({5, 0, 0}, rules.TapAction({5, 0, 0})), (Position{7, 0, 0}));
    EXPECT_EQ(rules.Apply({7, 0, 0}, Move::JumpForward), std::nullopt) << "jumps into the ceiling spike";
    // Walking under the ceiling spike is allowed; only the jump at 7 runs into it.
    EXPECT_EQ(rules.Apply({7, 0, 0}, Move::Step), (Position{8, 0, 0}));
    EXPECT_EQ(rules.Apply({9, 0, 0}, Move::JumpForward), (Position{10, 0, 0})) << "no jump onto the end";
    EXPECT_EQ(rules.Apply({0, 0, 0}, rules.TapAction({0, 0, 0})), (Position{1, 0, 0})) << "a tap on the start steps";
    EXPECT_TRUE(rules.EndReachable());
    // From 5 a step now lands on the spike at 6 and a jump on the one at 7, so no move is left.
    put(7, 0, TileType::Spike);  // two spikes side by side cannot be passed
    level.Prepare();
    EXPECT_FALSE(MoveRules(level).EndReachable());
}

TEST_F(CheckedInLevelsTest, TheTutorialHasItsThreeCheckpoints) {
    auto level = Load("Tutorial");
    ASSERT_NE(level, nullptr);
    std::vector<std::string> checkpoints;
    // Iterating the matrix itself gives the tiles without their keys. The order does not matter,
    // since the texts are sorted below.
    for (const TileDataPtr& t : *level->tiles) {
        if (t->type == TileType::Checkpoint) checkpoints.push_back(t->position.ToString());
    }
    // Sorting as text matches the track order only because each index has two digits; index 100
    // would come before 22.
    std::sort(checkpoints.begin(), checkpoints.end());
    EXPECT_EQ(checkpoints, (std::vector<std::string>{"(10, 1, 0)", "(22, 1, 0)", "(34, 1, 0)"}));
    EXPECT_EQ(level->GetTile(Position(10, 1, 0))->checkpointData.checkpointValue, 1);
    EXPECT_EQ(level->GetTile(Position(34, 1, 0))->checkpointData.checkpointValue, 3);

    // Each section between checkpoints teaches its own thing: stairs, then spikes, then a
    // growing tile before the end.
    auto kinds = [&](int32_t from, int32_t to) {
        // Both ends are included, so 23 to 33 leaves out the checkpoints at 22 and 34.
        std::set<TileType> out;
        for (const TileDataPtr& t : *level->tiles) {
            if (t->position.index >= from && t->position.index <= to) out.insert(t->type);
        }
        return out;
    };
    level->Prepare();
    bool stair = false;
    for (int32_t i = 11; i < 22; ++i) {
        // The height is asked of the level for each index, so the stair may move within the
        // section without breaking the test.
        stair = stair || Obstacle::IsStair(*level, Position(i, level->GetTargetHeightForTile(i, 29, 0), 0));
    }
    EXPECT_TRUE(stair) << "section 1 has a stair";
    EXPECT_TRUE(kinds(23, 33).count(TileType::Spike)) << "section 2 has spikes";
    EXPECT_TRUE(kinds(35, 45).count(TileType::VerticalGrowing)) << "section 3 has a growing tile";
    EXPECT_FALSE(kinds(0, 10).count(TileType::Spike)) << "section 0 is flat";
}

// The sets gather over all the levels, so no single level has to hold each kind.
TEST_F(CheckedInLevelsTest, TheLevelsTogetherUseEveryTileAndPickup) {
    std::set<TileType> tiles;
    std::set<PickupType> pickups;
    std::set<MovingTileState> slides;
    for (const std::string& name : AllNames()) {
        auto level = Load(name);
        ASSERT_NE(level, nullptr) << name;
        for (const TileDataPtr& t : *level->tiles) {
            tiles.insert(t->type);
            pickups.insert(t->pickupData.type);
            // Only sliding tiles may add a state, or the value held by some other tile could fill
            // the set.
            if (t->type == TileType::HorizontalMoving) slides.insert(t->movingTileData.originalState);
        }
    }
    for (TileType t : {TileType::Basic, TileType::Start, TileType::End, TileType::Spike, TileType::CeilingSpike,
                       TileType::HorizontalMoving, TileType::VerticalGrowing, TileType::Checkpoint}) {
        EXPECT_TRUE(tiles.count(t)) << TileTypeName(t);
    }
    EXPECT_TRUE(pickups.count(PickupType::Coin));
    EXPECT_TRUE(pickups.count(PickupType::Point));
    EXPECT_EQ(slides.size(), 2u) << "sliding tiles resting on either side";
}

}  // namespace

}  // namespace tilehop
