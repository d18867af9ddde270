// The level view: grid-to-world placement along splines and runtime segments, tile objects
// from the level's pool following the data's events, columns, revert and the small queries.
#include <gtest/gtest.h>

#include <climits>

#include "engine/pool/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelViewTestFixture.h"
#include "gameplay/level/LevelViewTestRun.h"
#include "gameplay/level/Pickup.h"
#include "visuals/batching/Batchable.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/environment/EnvironmentItem.h"

namespace tilehop {

namespace {

using engine::Quaternion;
using engine::Vector3;

// These tests drive the level view from both sides: level data goes in through SetLevelData, and
// placement, pool counters, tile state and the captured log are read back. A test usually writes
// its spline templates, makes the data, hands it to a level and runs the build routine by stepping
// the world. After that, edits go through the data's own methods and reach the view without
// another build. Data has to be set before a build starts, and effects that take time need stepped
// frames before they are checked.
class LevelViewTest : public LevelViewTestBase {};

// Compares per axis, so a failure names the axis that is off. The label is needed because every
// failure is reported from these same three lines.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Layers 0 and 1 have splines, layer 2 has none and layer 3 names one that is refused. The length
// 10.5 is deliberate: it holds ten whole tiles and a rest. Cell 12 goes on from x 10 and lands on
// 12, whereas going on from the very end would give 12.5.
TEST_F(LevelViewTest, CellsArePlacedAlongTheirLayersSpline) {
    WriteSpline("Line10_5", {{0, 0, 0}, {10.5f, 0, 0}});
    WriteSpline("AlongZ", {{0, 0, 0}, {0, 0, 10}});
    auto data = MakeData({Cell(0, 0, 0, TileType::Start)});
    data->AddSpline(0, SplineData(std::string("Line10_5")));
    data->AddSpline(1, SplineData(std::string("AlongZ")));
    // The name climbs out of the Splines folder, so no spline may come of it. The build still
    // finishes, and the name has to appear in an error.
    data->AddSpline(3, SplineData(std::string("../LevelSaveFiles/Tutorial")));  // refused name
    Level* level = MakeLevel(1.0f, 1.0f, 0.2f);
    level->SetLevelData(data);
    RunBuild(level);
    ASSERT_NE(level->GetSpline(0), nullptr);
    ASSERT_NE(level->GetSpline(1), nullptr);
    EXPECT_EQ(level->GetSpline(3), nullptr);
    EXPECT_EQ(level->Spline(), level->GetSpline(0));
    EXPECT_TRUE(log.Contains("Spline prefab path: Splines/Line10_5"));
    EXPECT_TRUE(log.Contains("All splines initialized"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "../LevelSaveFiles/Tutorial"));

    // Identity is the heading of a path along +x, so a path along +z is that heading turned by -90
    // degrees about y.
    const Quaternion alongZ = Quaternion::Euler(0, -90, 0);
    struct Case {
        Position cell;
        Vector3 position;
        Quaternion rotation;
    } cases[] = {
        {{5, 0, 0}, {5, 0, 0}, Quaternion::Identity()},    // on the spline
        {{10, 1, 0}, {10, 1, 0}, Quaternion::Identity()},  // within the length
        {{12, 2, 0}, {12, 2, 0}, Quaternion::Identity()},  // past the end: from x 10, straight on
        {{3, 0, 1}, {0, 0, 3}, alongZ},                    // a spline along +z, turned by -90 degrees
        {{14, 0, 1}, {0, 0, 14}, alongZ},
        {{7, 3, 2}, {7, 3, 0}, Quaternion::Identity()},  // a layer without spline
        {{7, 3, 3}, {7, 3, 0}, Quaternion::Identity()},  // a refused spline counts as none
    };
    // The cell's height goes straight into y for each case, whether a spline, its extension or no
    // spline at all gives x and z.
    for (const Case& c : cases) {
        const Level::WorldCoords w = level->GetWorldCoordsForPosition(c.cell);
        ExpectNear(w.position, c.position, c.cell.ToString());
        EXPECT_LT(AngleTo(w.rotation, c.rotation), 0.01f) << c.cell.ToString();
    }
}

// Index times width is the distance along the path and height times tile height is y: cell (3, 1)
// gives 3 x 2 = 6 and 1 x 0.5 = 0.5.
TEST_F(LevelViewTest, GeometryScalesWithTileWidthAndHeight) {
    WriteSpline("Line20", {{0, 0, 0}, {20, 0, 0}});
    auto data = MakeData({});
    data->AddSpline(0, SplineData(std::string("Line20")));
    Level* level = MakeLevel(2.0f, 0.5f, 0.2f);
    level->SetLevelData(data);
    RunBuild(level);
    // 2 x 12 = 24 lies beyond the length 20: ten whole tiles on the spline, then two straight on.
    ExpectNear(level->GetWorldCoordsForPosition(12, 4, 0).position, {24, 2, 0}, "past the end");
    ExpectNear(level->GetWorldCoordsForPosition(3, 1, 0).position, {6, 0.5f, 0}, "on the spline");
    // Without a spline the cells run along +x from the origin, still scaled, and negative heights
    // go below zero: -2 x 0.5 = -1.
    ExpectNear(level->GetWorldCoordsForPosition(3, -2, 5).position, {6, -1, 0}, "no spline");
}

TEST_F(LevelViewTest, BuildPlacesOnePooledObjectPerNonEmptyCellUnderItsRoot) {
    auto data = MakeData({Cell(0, 0, 0, TileType::Start), Cell(1, 0, 0, TileType::Basic),
                          Cell(2, 0, 0, TileType::HorizontalMoving), Cell(3, 1, 0, TileType::Basic),
                          Cell(4, 0, 1, TileType::Basic)});
    auto emptyCell = Cell(5, 0, 0, TileType::Empty);
    // The flag and the type now disagree. The cell counts as stored, but its type must keep the
    // build from giving it an object.
    emptyCell->SetIsEmpty(false);  // stored despite its type
    // Writing to the grid directly puts the cell there without CreateTile. The grid then holds six
    // cells, of which five get tiles.
    data->tiles->Set(emptyCell->position, emptyCell);
    Level* level = MakeLevel();
    level->SetLevelData(data);
    // Layer -1 builds all layers, and false leaves out the splines, so cells lie on the plain
    // grid.
    RunBuild(level, -1, false);

    EXPECT_EQ(level->TileCount(), 5);
    EXPECT_EQ(level->GetTile(5, 0, 0), nullptr);
    Tile* moving = level->GetTile(2, 0, 0);
    Tile* basic = level->GetTile(1, 0, 0);
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(basic, nullptr);
    // The tile's type picks the root: the horizontally moving one goes under the dynamic root, the
    // basic one under the static root.
    EXPECT_EQ(moving->transform()->Parent(), level->dynamicTileRoot.Get());
    EXPECT_EQ(basic->transform()->Parent(), level->staticTileRoot.Get());
    // The tile points at the very data object in the grid, not at a copy.
    EXPECT_EQ(basic->data, data->GetTile(1, 0, 0));
    ExpectNear(level->GetTile(3, 1, 0)->transform()->Position(), {3, 1, 0}, "placed");
    EXPECT_EQ(level->TilePool()->Totals().live, 5);
    // The highest index comes from the tile on layer 1, so this query looks across layers. The
    // Empty cell at index 5 has no tile and does not count.
    EXPECT_EQ(level->GetLevelMaxIndex(), 4);
    EXPECT_EQ(level->GetLevelMinHeight(), 0);
    // With an index, only that column counts: index 3 has its single tile at height 1. A column
    // without tiles, such as 9, gives INT_MAX.
    EXPECT_EQ(level->GetLevelMinHeight(3), 1);
    EXPECT_EQ(level->GetLevelMinHeight(9), INT_MAX);

    // Only one layer.
    level->ReturnTilesToPool();
    // The tiles of the first build were returned just before, so the count of 1 comes from layer 1
    // alone.
    RunBuild(level, 1, false);
    EXPECT_EQ(level->TileCount(), 1);
    EXPECT_NE(level->GetTile(4, 0, 1), nullptr);
}

TEST_F(LevelViewTest, EmptyViewAndMissingData) {
    Level* level = MakeLevel();
    // The two queries treat an empty view differently: the highest index falls back to 0, the
    // lowest height to INT_MAX. A caller must not use the latter as a real height.
    EXPECT_EQ(level->GetLevelMaxIndex(), 0);
    EXPECT_EQ(level->GetLevelMinHeight(), INT_MAX);
    // No data has been set yet. The routine must log the error and end by itself, since RunBuild
    // fails if it is still running after 20 frames.
    RunBuild(level);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "BuildLevel called before Initialize"));
    level->SetLevelData(std::make_shared<LevelData>());  // no grid
    RunBuild(level);
    EXPECT_EQ(level->TileCount(), 0);
}

// Follows one object through create, replace and remove. The pool's counters show that it is
// handed back and taken again instead of being destroyed.
TEST_F(LevelViewTest, DataEventsCreateReplaceAndReturnTiles) {
    auto data = MakeData({Cell(0, 0, 0, TileType::Start)});
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level, -1, false);
    engine::ObjectPool* pool = level->TilePool();

    // The view is already built, so this tile appears through the data's event, with no second
    // build and no frame stepped.
    data->CreateTile(Cell(1, 0, 0, TileType::Basic));
    Tile* first = level->GetTile(1, 0, 0);
    ASSERT_NE(first, nullptr);
    data->CreateTile(Cell(1, 0, 0, TileType::Basic));  // replaces the object
    Tile* second = level->GetTile(1, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, second);  // the old object went back to the pool and was taken again
    // The reused object must be bound to the new cell data. The pointer to the tile is unchanged,
    // so only this check tells the two apart.
    EXPECT_EQ(second->data, data->GetTile(1, 0, 0));
    // Live are the Start tile and the tile at index 1. The replacement adds one despawn but leaves
    // the live count at 2.
    EXPECT_EQ(pool->Totals().live, 2);
    EXPECT_EQ(pool->Totals().despawned, 1);

    data->RemoveTileAtPosition(Position(1, 0, 0));
    EXPECT_EQ(level->GetTile(1, 0, 0), nullptr);
    // The pointer is still usable after the removal because the object is only switched off and
    // kept by the pool.
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(pool->Totals().live, 1);

    // A new level data: the old one no longer reaches the view.
    auto other = MakeData({});
    level->SetLevelData(other);
    data->CreateTile(Cell(2, 0, 0, TileType::Basic));
    EXPECT_EQ(level->GetTile(2, 0, 0), nullptr);
    EXPECT_EQ(data->onTileCreated.ListenerCount(), 1u);
    other->CreateTile(Cell(3, 0, 0, TileType::Basic));
    EXPECT_NE(level->GetTile(3, 0, 0), nullptr);
    // Holds for the whole sequence: replacing, removing and changing the level data all leave
    // pooled objects alive.
    EXPECT_EQ(pool->Totals().destroyed, 0);
}

// Each case builds a fresh level, runs Beautify and looks at the tile on top of one column. That
// tile's cylinder is stretched to stand for the cells merged into it, which are hidden.
TEST_F(LevelViewTest, BeautifyMergesColumns) {
    struct Case {
        const char* name;
        std::vector<TileDataPtr> cells;
        Position top;
        float smallHeight;
        // Expected z scale of the top tile's cylinder: the small height plus one tile height per
        // merged cell below, so 0.2 + 2 x 1 = 2.2 for three basic tiles. With a ceiling spike at
        // the bottom the small part drops out and 2 x 1 = 2 remains.
        float cylinderHeight;
        // Counts cells from the top tile down, itself included. A ceiling spike at the bottom is
        // counted too, hence 3 in that case, although it stays visible.
        int32_t columnHeight;
        // The glow below the platform is expected except where a ceiling spike closes the column
        // from below.
        bool glowShown;
        std::vector<Position> hidden;
        std::vector<Position> shown;
    };
    const float h = 1.0f;
    // In the separator case the spike cuts the column in two. The top tile stands alone with
    // height 1, while the basic tile at the bottom is hidden beneath the spike, which stays
    // visible.
    std::vector<Case> cases = {
        {"single tile", {Cell(0, 0, 0, TileType::Basic)}, {0, 0, 0}, 0.45f, 0.45f, 1, true, {}, {{0, 0, 0}}},
        {"three basic tiles",
         {Cell(0, 0, 0, TileType::Basic), Cell(0, 1, 0, TileType::Basic), Cell(0, 2, 0, TileType::Basic)},
         {0, 2, 0},
         0.2f,
         0.2f + 2 * h,
         3,
         true,
         {{0, 0, 0}, {0, 1, 0}},
         {{0, 2, 0}}},
        {"ceiling spike at the bottom",
         {Cell(0, 0, 0, TileType::CeilingSpike), Cell(0, 1, 0, TileType::Basic), Cell(0, 2, 0, TileType::Basic)},
         {0, 2, 0},
         0.2f,
         2 * h,
         3,
         false,
         {{0, 1, 0}},
         {{0, 0, 0}, {0, 2, 0}}},
        {"a separator ends the column below",
         {Cell(0, 0, 0, TileType::Basic), Cell(0, 1, 0, TileType::Spike), Cell(0, 2, 0, TileType::Basic)},
         {0, 2, 0},
         0.2f,
         0.2f,
         1,
         true,
         {{0, 0, 0}},
         {{0, 1, 0}, {0, 2, 0}}},
        {"layers are columns of their own",
         {Cell(0, 0, 1, TileType::Basic), Cell(0, 1, 0, TileType::Basic)},
         {0, 0, 1},
         0.2f,
         0.2f,
         1,
         true,
         {},
         {{0, 0, 1}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level* level = MakeLevel(1.0f, h, c.smallHeight);
        level->SetLevelData(MakeData(c.cells));
        RunBuild(level, -1, false);
        // Merging is a step of its own after the build, because it needs the finished tiles of a
        // column.
        level->Beautify();
        Tile* top = level->GetTile(c.top);
        ASSERT_NE(top, nullptr);
        EXPECT_NEAR(top->CylinderLocalScale().z, c.cylinderHeight, 1e-5f);
        // Only the height is stretched; the width scale must stay at 1.
        EXPECT_NEAR(top->CylinderLocalScale().x, 1.0f, 1e-5f);
        EXPECT_EQ(top->beautifyColoumnHeight, c.columnHeight);
        ASSERT_NE(top->belowPlatformGlow.Get(), nullptr);
        EXPECT_EQ(top->belowPlatformGlow->gameObject()->ActiveSelf(), c.glowShown);
        // Hidden cells keep their tiles in the view: GetTile has to return an object here, which
        // is merely inactive.
        for (const Position& p : c.hidden) EXPECT_FALSE(level->GetTile(p)->gameObject()->ActiveSelf()) << p.ToString();
        for (const Position& p : c.shown) EXPECT_TRUE(level->GetTile(p)->gameObject()->ActiveSelf()) << p.ToString();
        // The world lasts for the whole test, so earlier levels stay in it. Switching this one off
        // leaves only the next case's level active.
        level->gameObject()->SetActive(false);
    }
}

// Column state lives on the tile object, which the pool hands to other cells. These steps check
// that nothing of an old column survives reuse or a later Beautify.
TEST_F(LevelViewTest, ColumnsFollowEditsAndPooledTilesStartFresh) {
    auto data = MakeData({Cell(0, 0, 0, TileType::CeilingSpike), Cell(0, 1, 0, TileType::Basic)});
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level, -1, false);
    level->Beautify();
    Tile* top = level->GetTile(0, 1, 0);
    // The ceiling spike below turned the glow off, which is the state that must not leak into the
    // next use.
    EXPECT_FALSE(top->belowPlatformGlow->gameObject()->ActiveSelf());
    EXPECT_EQ(top->beautifyColoumnHeight, 2);

    // The pooled object comes back for a plain single tile: full glow and a new column height.
    data->RemoveTileAtPosition(Position(0, 1, 0));
    data->RemoveTileAtPosition(Position(0, 0, 0));
    data->CreateTile(Cell(5, 0, 0, TileType::Basic));
    Tile* reused = level->GetTile(5, 0, 0);
    // The object is the one that topped the column at index 0, so the checks that follow really
    // test a used tile.
    EXPECT_EQ(reused, top);
    // The column height is back at 1 as soon as the tile is taken from the pool, before Beautify
    // runs again.
    EXPECT_EQ(reused->beautifyColoumnHeight, 1);
    level->Beautify();
    EXPECT_TRUE(reused->belowPlatformGlow->gameObject()->ActiveSelf());
    // A single tile has no merged cells below it, so only the small height 0.2 remains.
    EXPECT_NEAR(reused->CylinderLocalScale().z, 0.2f, 1e-5f);

    // A tile that was inside a column is shown again once it tops one.
    data->CreateTile(Cell(5, 1, 0, TileType::Basic));
    level->Beautify();
    // The new tile at height 1 is now the top, so the one at height 0 is merged into it and
    // hidden.
    EXPECT_FALSE(reused->gameObject()->ActiveSelf());
    data->RemoveTileAtPosition(Position(5, 1, 0));
    // Now the reused tile has a cell below and none above. Beautify must show it again and stretch
    // it to 0.2 + 1 = 1.2.
    data->CreateTile(Cell(5, -1, 0, TileType::Basic));
    level->Beautify();
    EXPECT_TRUE(reused->gameObject()->ActiveSelf());
    EXPECT_NEAR(reused->CylinderLocalScale().z, 1.2f, 1e-5f);
}

// Revert has to undo moves, changed moving states and taken pickups on the existing tile objects,
// without building them anew.
TEST_F(LevelViewTest, RevertRestoresTilesInPlace) {
    auto data = MakeData({Cell(0, 0, 0, TileType::Start), Cell(1, 0, 0, TileType::Basic),
                          Cell(2, 0, 0, TileType::HorizontalMoving), Cell(3, 0, 0, TileType::Basic),
                          Cell(4, 0, 0, TileType::End)});
    // Set before the build, so that the tile made for this cell carries a pickup.
    data->GetTile(1, 0, 0)->pickupData = PickupData(PickupType::Point);
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level, -1, false);
    level->Prepare();
    level->Beautify();
    EXPECT_TRUE(log.Contains("Prepare level gameObjects"));
    EXPECT_TRUE(log.Contains("Beautify tiles"));

    Tile* moving = level->GetTile(2, 0, 0);
    Tile* withPoint = level->GetTile(1, 0, 0);
    ASSERT_NE(withPoint->pickup.Get(), nullptr);
    // The tile is addressed by its cell in the data. Its object slides to x 3 but stays filed
    // under index 2, which is why the second move uses the same position.
    level->MoveTile(Position(2, 0, 0), 1);
    level->PickUp(*data->GetTile(1, 0, 0));
    StepFrames(20);
    ExpectNear(moving->transform()->Position(), {3, 0, 0}, "moved");
    EXPECT_EQ(withPoint->pickup.Get(), nullptr);
    // Set by hand so that Revert has a changed state to put back; it must return to Left.
    data->GetTile(2, 0, 0)->movingTileData.state = MovingTileState::Right;

    // Two frames are far fewer than the 20 given to the first slide, so Revert meets a slide in
    // progress.
    level->MoveTile(Position(2, 0, 0), -1);  // still sliding when reverted
    StepFrames(2);
    level->Revert();
    // Were the slide still running, these frames would carry the tile away from its cell again.
    StepFrames(10);
    ExpectNear(moving->transform()->Position(), {2, 0, 0}, "back in its cell");
    EXPECT_EQ(data->GetTile(2, 0, 0)->movingTileData.state, MovingTileState::Left);
    EXPECT_NE(withPoint->pickup.Get(), nullptr);
    EXPECT_EQ(level->TileCount(), 5);
    // The same five tiles are still in use, so none was thrown away to restore the level.
    EXPECT_EQ(level->TilePool()->Totals().destroyed, 0);

    // No tile stands at index 9. The move must only log a warning that names the cell.
    level->MoveTile(Position(9, 0, 0), 1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "From tile is null: (9, 0, 0)"));
}

TEST_F(LevelViewTest, RevertStopsABuildThatWaitsForItsSplines) {
    WriteSpline("Line10", {{0, 0, 0}, {10, 0, 0}});
    auto data = MakeData({Cell(0, 0, 0, TileType::Start)});
    data->AddSpline(0, SplineData(std::string("Line10")));
    Level* level = MakeLevel();
    level->SetLevelData(data);
    // Started by hand, since RunBuild would step it to its end. It is still running without a
    // single frame having passed.
    engine::RoutineHandle h = level->StartCoroutine(level->BuildLevel(-1, true));
    EXPECT_TRUE(world.Routines().IsRunning(h));
    level->Revert();
    // Gives a routine that survived the revert time to go on and place the Start tile, which the
    // count of 0 rules out.
    StepFrames(5);
    EXPECT_FALSE(world.Routines().IsRunning(h));
    EXPECT_EQ(level->TileCount(), 0);
}

TEST_F(LevelViewTest, SegmentCellsFollowTheirSegmentsSpline) {
    WriteSpline("Line10", {{0, 0, 0}, {10, 0, 0}});
    WriteSpline("Seg", {{100, 0, 0}, {100, 0, 10}});
    auto data = MakeData({Cell(0, 0, 0, TileType::Start)});
    data->AddSpline(0, SplineData(std::string("Line10")));
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level);

    // With no segment added the query logs an error and returns null, so callers have to check the
    // result.
    EXPECT_EQ(level->GetLastSegment(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "GetLastSegment"));

    // A second spline object standing for a joined segment.
    Level* holder = MakeLevel();
    auto segData = MakeData({});
    segData->AddSpline(0, SplineData(std::string("Seg")));
    holder->SetLevelData(segData);
    RunBuild(holder);
    ASSERT_NE(holder->Spline(), nullptr);

    // A segment is given by its first cell, its last cell and the spline its cells follow. This
    // one reuses the level's own spline for cells 0 to 9.
    auto warmup = std::make_shared<Level::RuntimeSegment>(Position(0, 0, 0), Position(9, 0, 0), level->Spline());
    auto segment = std::make_shared<Level::RuntimeSegment>(Position(20, 1, 0), Position(30, 1, 0), holder->Spline());
    level->AddNewSegmentSpline(warmup);
    level->AddNewSegmentSpline(segment);
    EXPECT_EQ(level->GetLastSegment(), segment);
    EXPECT_EQ(level->SegmentCount(), 2);

    // Distance counts from the segment's first cell: 22 - 20 = 2 along a spline that starts at
    // (100, 0, 0) and runs along +z. The height is the cell's own, not relative to the segment.
    ExpectNear(level->GetWorldCoordsForPosition(22, 1, 0).position, {100, 1, 2}, "on the segment");
    EXPECT_LT(AngleTo(level->GetWorldCoordsForPosition(22, 1, 0).rotation, Quaternion::Euler(0, -90, 0)), 0.01f);
    ExpectNear(level->GetWorldCoordsForPosition(4, 0, 0).position, {4, 0, 0}, "on the warm-up");
    // Outside every segment: the layer's own spline, or in a daily run the last segment's end.
    ExpectNear(level->GetWorldCoordsForPosition(35, 0, 0).position, {35, 0, 0}, "not daily");
    auto* daily = world.CreateGameObject("Daily Run")->AddComponent<LevelViewTestRun>();
    daily->daily = true;
    // The run is asked when a cell is placed, so the same cell 35 gets another answer from here
    // on.
    level->SetRunHost(daily);
    // The last cell, 30, lies 10 along the spline at z 10. Cell 35 is five further, at z 15.
    ExpectNear(level->GetWorldCoordsForPosition(35, 0, 0).position, {100, 0, 15}, "daily");
    // Cell 12 lies in the gap after the warm-up. It is extended backwards from the last segment's
    // start: 12 - 20 = -8.
    ExpectNear(level->GetWorldCoordsForPosition(12, 0, 0).position, {100, 0, -8}, "daily, before the segment");
}

// A segment whose spline runs on and bends beyond its last cell: in a daily run the cells after
// it go on straight from that cell, not from the far end of the spline.
TEST_F(LevelViewTest, CellsAfterASegmentContinueFromItsLastCellWhenItsSplineRunsOn) {
    WriteSpline("Line10", {{0, 0, 0}, {10, 0, 0}});
    WriteSpline("Bent", {{50, 0, 0}, {60, 0, 0}, {60, 0, 10}});  // 20 long; the segment uses 5
    auto data = MakeData({Cell(0, 0, 0, TileType::Start)});
    data->AddSpline(0, SplineData(std::string("Line10")));
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level);
    Level* holder = MakeLevel();
    auto segData = MakeData({});
    segData->AddSpline(0, SplineData(std::string("Bent")));
    holder->SetLevelData(segData);
    RunBuild(holder);
    ASSERT_NE(holder->Spline(), nullptr);
    level->AddNewSegmentSpline(
        std::make_shared<Level::RuntimeSegment>(Position(0, 0, 0), Position(9, 0, 0), level->Spline()));
    level->AddNewSegmentSpline(
        std::make_shared<Level::RuntimeSegment>(Position(40, 1, 0), Position(45, 1, 0), holder->Spline()));
    auto* daily = world.CreateGameObject("Daily Run")->AddComponent<LevelViewTestRun>();
    daily->daily = true;
    level->SetRunHost(daily);

    // Five cells after the first one: 50 + 5 = 55, still on the first straight part.
    ExpectNear(level->GetWorldCoordsForPosition(45, 1, 0).position, {55, 1, 0}, "the segment's last cell");
    ExpectNear(level->GetWorldCoordsForPosition(46, 2, 0).position, {56, 2, 0}, "one after it");
    ExpectNear(level->GetWorldCoordsForPosition(49, 1, 0).position, {59, 1, 0}, "four after it");
    // The heading is also taken at the last cell. At its far end the spline has already turned to
    // +z.
    EXPECT_LT(AngleTo(level->GetWorldCoordsForPosition(46, 1, 0).rotation, Quaternion::Identity()), 0.01f)
        << "along +x";
    // A segment longer than its spline still goes on from the spline's end.
    level->AddNewSegmentSpline(
        std::make_shared<Level::RuntimeSegment>(Position(50, 1, 0), Position(80, 1, 0), holder->Spline()));
    // Cell 75 is 25 along a spline of length 20, so it lies 5 beyond the end at (60, 0, 10).
    ExpectNear(level->GetWorldCoordsForPosition(75, 1, 0).position, {60, 1, 15}, "past the spline, in the segment");
    // Here the spline ends before the last cell, so its end is the starting point: 82 - 50 = 32,
    // which is 12 beyond 20, and z is 10 + 12 = 22.
    ExpectNear(level->GetWorldCoordsForPosition(82, 1, 0).position, {60, 1, 22}, "after the segment");
}

TEST_F(LevelViewTest, EnvironmentItemsOfASegmentAreSwitchedOffWithItsLastTile) {
    engine::GameObject* itemObject = world.CreateGameObject("Item");
    auto* item = itemObject->AddComponent<EnvironmentItem>();
    // A merged mesh of the item is drawn by its chunk: the release hides it there.
    engine::GameObject* part = world.CreateGameObject("Part");
    part->transform()->SetParent(itemObject->transform());
    part->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMeshes::Cube());
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
    auto* merged = part->AddComponent<Batchable>();
    merged->StartBatching(false);
    // Both must hold first; otherwise the later check that the merged part is hidden would prove
    // nothing.
    ASSERT_TRUE(merged->IsBatched());
    ASSERT_TRUE(merged->Visible());
    auto segment = std::make_shared<Level::RuntimeSegment>();
    segment->OnEnvLoadSuccess({engine::Handle<engine::GameObject>(item->gameObject())});
    ASSERT_EQ(segment->env.size(), 1u);

    auto data = MakeData({Cell(0, 0, 0, TileType::Basic)});
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level, -1, false);
    // The link is set by hand, and this is the only tile that carries the segment. Removing it
    // therefore releases the segment's environment.
    level->GetTile(0, 0, 0)->segment = segment;
    data->RemoveTileAtPosition(Position(0, 0, 0));
    EXPECT_FALSE(itemObject->ActiveSelf());
    EXPECT_FALSE(merged->Visible());
    // The segment also gives up its list, so it keeps no handles to released items.
    EXPECT_TRUE(segment->env.empty());
    // Nothing shows it again: it goes, and leaves its batch with it.
    engine::Handle<engine::GameObject> released(itemObject);
    world.Step(1.0 / 60);
    // The handle turns false once its object is destroyed, which the raw pointer could not tell.
    EXPECT_FALSE(released);
}

TEST_F(LevelViewTest, PrepareCollectsGrowingTilesAndLightsTheEnd) {
    auto data = MakeData({Cell(0, 0, 0, TileType::Start), Cell(1, 0, 0, TileType::VerticalGrowing),
                          Cell(2, 0, 0, TileType::Basic), Cell(3, 0, 0, TileType::VerticalGrowing),
                          Cell(4, 0, 0, TileType::End)});
    Level* level = MakeLevel();
    level->SetLevelData(data);
    RunBuild(level, -1, false);
    level->Prepare();
    ASSERT_EQ(level->GrowingTiles().size(), 2u);
    // The growing tiles are listed in the order of their index, 1 before 3.
    EXPECT_EQ(level->GrowingTiles()[0].Get(), level->GetTile(1, 0, 0));
    EXPECT_EQ(level->GrowingTiles()[1].Get(), level->GetTile(3, 0, 0));
    EXPECT_EQ(data->EndPosition(), Position(4, 0, 0));
    // A tile merged into a batch is drawn there and not by its own renderer, so either of the two
    // counts as lit.
    EXPECT_TRUE(level->GetTile(4, 0, 0)->glowMeshRenderer->Enabled() ||
                level->GetTile(4, 0, 0)->glowMeshRenderer->GetComponent<Batchable>()->Visible());

    // A removed growing tile leaves the list (its pooled object may show another cell later).
    data->RemoveTileAtPosition(Position(1, 0, 0));
    ASSERT_EQ(level->GrowingTiles().size(), 1u);
}

TEST_F(LevelViewTest, DestroyGameObjectsClearsTheView) {
    WriteSpline("Line10", {{0, 0, 0}, {10, 0, 0}});
    auto data = MakeData({Cell(0, 0, 0, TileType::Start), Cell(1, 0, 0, TileType::Basic)});
    data->AddSpline(0, SplineData(std::string("Line10")));
    Level* level = MakeLevel(1.0f, 1.0f, 0.2f, true);
    level->SetLevelData(data);
    RunBuild(level);
    // Handles are taken before the clearing, because they can still be asked about their objects
    // afterwards.
    engine::Handle<engine::GameObject> tile(level->GetTile(0, 0, 0)->gameObject());
    engine::Handle<engine::GameObject> spline(level->Spline()->gameObject());
    level->DestroyGameObjects();
    // One frame lets the destruction take effect before the handles are read.
    StepFrames(1);
    EXPECT_EQ(level->TileCount(), 0);
    EXPECT_EQ(level->Spline(), nullptr);
    EXPECT_FALSE(tile);
    EXPECT_FALSE(spline);
}

}  // namespace

}  // namespace tilehop
