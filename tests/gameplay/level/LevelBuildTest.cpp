// Every shipped level built the way a run builds it (splines, pooled tiles, columns,
// batching), reverted, and torn down cell by cell: no tile object is lost or destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigDatabase.h"
#include "core/save/FileManager.h"
#include "engine/pool/ObjectPool.h"
#include "gameplay/level/LevelViewTestFixture.h"

namespace tilehop {

namespace {

class LevelBuildTest : public LevelViewTestBase {};

// Each level takes the same path: data set, built, prepared, beautified, made static, then
// checked, played, reverted and removed. The level's tile count and the pool's live count are both
// held against the number of non-Empty cells.
TEST_F(LevelBuildTest, EveryShippedLevelBuildsAndReturnsEveryTileToThePool) {
    const std::vector<std::string> names =
        FileManager::GetFileNames(FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::LevelSave);
    // Without this stop, an empty listing would run the loop zero times and the test would pass
    // with no level checked.
    ASSERT_FALSE(names.empty());
    const ConfigDatabase::LevelConfig config = ConfigDatabase::Instance()->levelConfig;

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<LevelData> data = LevelData::CreateFromSave(name);
        ASSERT_NE(data, nullptr);
        Level* level = MakeLevel(config.tileWidth, config.tileHeight, config.smallHeight);
        level->SetLevelData(data);
        RunBuild(level);
        level->Prepare();
        level->Beautify();
        level->MakeStatic();

        int32_t solid = 0;
        for (const TileDataPtr& cell : *data->tiles) {
            if (cell->type == TileType::Empty) continue;
            ++solid;
            Tile* tile = level->GetTile(cell->position);
            // A failed check has to end the test here, since the next lines dereference the tile.
            ASSERT_NE(tile, nullptr) << cell->position.ToString();
            EXPECT_EQ(tile->data, cell);
            const engine::Vector3 expected = level->GetWorldCoordsForPosition(cell->position).position;
            EXPECT_LT(engine::Vector3::Distance(tile->OriginalLocalPosition(), expected), 1e-4f);
        }
        EXPECT_EQ(level->TileCount(), solid);
        for (const auto& [layer, spline] : data->splinesForLayer) {
            EXPECT_NE(level->GetSpline(layer), nullptr) << "layer " << layer;
        }

        // A few frames of play-like work, then a restart in place.
        for (const auto& [cell, tile] : level->Tiles()) {
            if (tile->data->type == TileType::HorizontalMoving) level->MoveTile(cell, 1);
            if (tile->data->type == TileType::VerticalGrowing) tile->Grow(config.tileHeight, false);
        }
        // Frames pass between the moves and Revert, so Revert is asked to undo work already under
        // way and not just an untouched level.
        StepFrames(3);
        level->Revert();
        StepFrames(1);
        for (const auto& [cell, tile] : level->Tiles()) {
            EXPECT_LT(engine::Vector3::Distance(tile->transform()->LocalPosition(), tile->OriginalLocalPosition()),
                      1e-4f)
                << cell.ToString();
        }

        engine::ObjectPool* pool = level->TilePool();
        // Revert works in place: had it handed tiles back or taken extra ones, live would differ
        // from the solid count.
        EXPECT_EQ(pool->Totals().live, solid);
        EXPECT_EQ(pool->Totals().destroyed, 0);

        // Teardown through the data, as a restart that rebuilds does.
        std::vector<Position> cells;
        // Positions are copied out first because RemoveTileAtPosition changes data->tiles, which
        // must not happen while that container is being walked. Cells of type Empty are removed
        // too, although solid left them out.
        for (const TileDataPtr& cell : *data->tiles) cells.push_back(cell->position);
        for (const Position& p : cells) data->RemoveTileAtPosition(p);
        StepFrames(1);
        EXPECT_EQ(level->TileCount(), 0);
        const engine::ObjectPool::Counters totals = pool->Totals();
        EXPECT_EQ(totals.live, 0);
        EXPECT_EQ(totals.destroyed, 0);
        // With nothing live and nothing destroyed, each object the pool created must be back among
        // the free ones.
        EXPECT_EQ(totals.free, totals.created);
        for (const auto& e : log.Entries()) {
            EXPECT_NE(e.severity, engine::LogSeverity::Error) << e.message;
        }
        level->gameObject()->SetActive(false);
    }
}

TEST_F(LevelBuildTest, ARebuildReusesThePooledObjects) {
    std::shared_ptr<LevelData> data = LevelData::CreateFromSave("Level_0_1");
    ASSERT_NE(data, nullptr);
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level);
    // The count after the first build is the baseline. ReturnTilesToPool empties the level, and
    // the second RunBuild works from the data already set, so it must draw on the free objects and
    // leave created unchanged.
    const int64_t created = level->TilePool()->Totals().created;
    level->ReturnTilesToPool();
    EXPECT_EQ(level->TileCount(), 0);
    EXPECT_EQ(level->TilePool()->Totals().live, 0);
    RunBuild(level);
    EXPECT_EQ(level->TilePool()->Totals().created, created);
    EXPECT_EQ(level->TilePool()->Totals().live, level->TileCount());
}

}  // namespace

}  // namespace tilehop
