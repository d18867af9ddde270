/*
 * Checks the in-memory level model: storing and removing cells, the run-time fields Prepare works
 * out, the tiles that change sides on the beat, and the obstacle queries that read the grid. A
 * typical test fills a small LevelData through CreateTile, calls Prepare, steps it with Beat and
 * may finish with Revert. Prepare has to come before Beat, because it collects the moving tiles.
 * Whether a cell is occupied is kept apart from its type, in an override on the TileData, so a
 * cell of type Empty can still read as filled.
 */
#include "gameplay/level/LevelData.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/level/Obstacle.h"

namespace tilehop {

namespace {

TileDataPtr Tile(int32_t i, int32_t h, int32_t l, TileType type = TileType::Basic) {
    return std::make_shared<TileData>(i, h, l, type);
}

// Gives positions in storage order, which is the order of creation, so tests can check where a
// cell was stored as well as whether it is there. A level without a grid gives an empty list.
std::vector<Position> Cells(const LevelData& level) {
    std::vector<Position> out;
    if (level.tiles) {
        for (const TileDataPtr& t : *level.tiles) out.push_back(t->position);
    }
    return out;
}

}  // namespace

TEST(LevelDataTest, WithoutGridEveryCellReadsEmpty) {
    LevelData level;
    EXPECT_EQ(level.tiles, nullptr);
    TileDataPtr t = level.GetTile(3, 1, 0);
    EXPECT_EQ(t->type, TileType::Empty);
    EXPECT_EQ(t->position, Position(3, 1, 0));
    EXPECT_TRUE(level.ListPickups(PickupType::Coin).empty());
    // These three calls have no grid to work on and must simply do nothing; the grid is first made
    // when a real tile is created.
    level.Prepare();
    level.Revert();
    level.Beat(0, 0);
    EXPECT_EQ(level.GetTargetHeightForTile({0, 5, 0}), -1);
    level.CreateTile(nullptr);
    EXPECT_EQ(level.tiles, nullptr) << "a null tile creates nothing";
}

TEST(LevelDataTest, CreateAndRemoveRaiseTheirEvents) {
    LevelData level;
    std::vector<Position> created, removed;
    level.onTileCreated.Add([&](const TileDataPtr& t) { created.push_back(t->position); });
    level.onTileRemoved.Add([&](const Position& p) { removed.push_back(p); });
    level.CreateTile(Tile(1, 0, 0));
    level.RemoveTileAtPosition({1, 0, 0});
    // Nothing was ever stored at this cell, yet the removed event still fires with the position
    // asked for. Listeners therefore have to cope with cells they do not know.
    level.RemoveTileAtPosition({9, 9, 9});
    EXPECT_EQ(created, (std::vector<Position>{{1, 0, 0}}));
    EXPECT_EQ(removed, (std::vector<Position>{{1, 0, 0}, {9, 9, 9}}));

    // Reset detaches the listener added above, so created stays at one entry after the second
    // CreateTile. The listener count still reads 1, not 0: one entry that is not the test's
    // remains after a reset.
    level.onTileCreated.Reset();
    level.CreateTile(Tile(2, 0, 0));
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(level.onTileCreated.ListenerCount(), 1u);
}

TEST(LevelDataTest, TargetHeight) {
    LevelData level;
    for (int32_t h = 0; h <= 2; ++h) level.CreateTile(Tile(0, h, 0));
    // This column is built past height 29 so that the climb limit, and not the end of the column,
    // decides the answer: from height 0 the result is 29 although tiles go on to 35.
    for (int32_t h = 0; h <= 35; ++h) level.CreateTile(Tile(1, h, 0));
    struct Case {
        Position p;
        int32_t expected;
    } cases[] = {
        {{0, 5, 0}, 2},                     // empty cell above the column falls onto its top
        {{0, 1, 0}, 2},                     // a tile inside the column climbs to its top
        {{0, 0, 0}, 2},   {{2, 4, 0}, -1},  // nothing below
        {{2, -3, 0}, -3},                   // negative heights are returned as they are
        {{1, 0, 0}, 29},                    // the climb stops at 29
        {{1, 31, 0}, 31},                   // from 29 up, unchanged
        {{0, 0, 1}, -1},                    // other layer
    };
    for (const Case& c : cases) EXPECT_EQ(level.GetTargetHeightForTile(c.p), c.expected) << c.p.ToString();
}

TEST(LevelDataTest, PrepareFindsStartEndMovingTilesAndGrowsTiles) {
    LevelData level;
    level.CreateTile(Tile(0, 0, 0, TileType::Start));
    level.CreateTile(Tile(9, 0, 0, TileType::End));
    level.CreateTile(Tile(5, 0, 0, TileType::HorizontalMoving));
    level.CreateTile(Tile(3, 0, 0, TileType::HorizontalMoving));
    auto up = Tile(4, 1, 0, TileType::VerticalGrowing);
    // The tile stands at height 1 and grows by 2, so Prepare marks heights 2 and 3 as filled and
    // leaves height 4 empty.
    up->growingTileData.growHeight = 2;
    level.CreateTile(up);
    level.Prepare();

    EXPECT_EQ(level.StartPosition(), Position(0, 0, 0));
    EXPECT_EQ(level.EndPosition(), Position(9, 0, 0));
    EXPECT_TRUE(level.IsEndTile({9, 0, 0}));
    // Moving tiles are listed in the order they were created, 5 before 3, not sorted by index.
    EXPECT_EQ(level.movingTiles, (std::vector<Position>{{5, 0, 0}, {3, 0, 0}}));
    EXPECT_FALSE(level.IsEmptyAt({4, 2, 0}));
    EXPECT_FALSE(level.IsEmptyAt({4, 3, 0}));
    EXPECT_TRUE(level.IsEmptyAt({4, 4, 0}));
    // The adjustment is stored at the top cell and leads back to the tile's own height: 3 + (-2) =
    // 1. The cell in between, at height 2, is filled but has no such link, so looking it up gives
    // an Empty tile.
    EXPECT_EQ(level.growingTilesAdjustedPositions.at(Position(4, 3, 0)), -2);
    EXPECT_EQ(level.GetTileGrowingAdjusted({4, 3, 0}), up);
    EXPECT_EQ(level.GetTileGrowingAdjusted({4, 2, 0})->type, TileType::Empty);
    // A length is the highest coordinate plus one: the top marked cell is at height 3, which gives
    // 4.
    EXPECT_EQ(level.tiles->length[1], 4) << "bounds cover the marked cells";

    // Preparing again (fast restart) gives the same run-time fields.
    level.Revert();
    level.Prepare();
    // A count of 4 here would mean that the second Prepare had appended to the old list instead of
    // rebuilding it.
    EXPECT_EQ(level.movingTiles.size(), 2u);
    EXPECT_FALSE(level.IsEmptyAt({4, 3, 0}));
}

TEST(LevelDataTest, PrepareSinksATileWithNegativeGrowth) {
    LevelData level;
    auto down = Tile(4, 1, 0, TileType::VerticalGrowing);
    // Growth of -1 from height 1 empties the home cell and fills height 0. The stored adjustment
    // is then +1, so 0 + 1 leads back to the tile.
    down->growingTileData.growHeight = -1;
    level.CreateTile(down);
    level.Prepare();
    EXPECT_TRUE(level.IsEmptyAt({4, 1, 0}));
    EXPECT_FALSE(level.IsEmptyAt({4, 0, 0}));
    EXPECT_EQ(level.growingTilesAdjustedPositions.at(Position(4, 0, 0)), 1);
    EXPECT_EQ(level.GetTileGrowingAdjusted({4, 0, 0}), down);
}

TEST(LevelDataTest, PrepareLimitsAbsurdGrowth) {
    LevelData level;
    auto huge = Tile(0, 0, 0, TileType::VerticalGrowing);
    // Prepare marks a cell for each step of growth, so an unlimited value would fill the grid with
    // billions of cells. The test asks for a bound on the count, not for an exact height.
    huge->growingTileData.growHeight = INT32_MAX;
    level.CreateTile(huge);
    level.Prepare();
    EXPECT_LE(level.tiles->Count(), 100u);
}

TEST(LevelDataTest, MovingTileChangesSidesEveryTwoBeats) {
    LevelData level;
    level.CreateTile(Tile(10, 0, 0, TileType::HorizontalMoving));
    level.Prepare();
    int moved = 0;
    level.onMovingTileMoved.Add([&](const Position& p) {
        EXPECT_EQ(p, Position(10, 0, 0));
        ++moved;
    });
    // A tile with the default state rests at index 10 and visits 11. Beats 4 and 5 find it away, 6
    // and 7 at home, and 8 away again. Beat -2 leaves it where beat 8 put it, and -4 counts as an
    // away beat like 4.
    struct Step {
        int32_t beat;
        bool homeEmpty, farEmpty;
    } steps[] = {{4, true, false},
                 {5, true, false},
                 {6, false, true},
                 {7, false, true},
                 {8, true, false},
                 // The remainder keeps the sign of the beat: -2 gives -2, which moves nothing.
                 {-2, true, false},
                 {-4, true, false}};
    for (const Step& s : steps) {
        level.Beat(s.beat, 10);
        EXPECT_EQ(level.IsEmptyAt({10, 0, 0}), s.homeEmpty) << "beat " << s.beat;
        EXPECT_EQ(level.IsEmptyAt({11, 0, 0}), s.farEmpty) << "beat " << s.beat;
    }
    // The event is raised once for each of the seven beats, including those on which the tile
    // stays on its side.
    EXPECT_EQ(moved, 7);
    level.Beat(6, 10);
    EXPECT_EQ(Cells(level), (std::vector<Position>{{10, 0, 0}})) << "the far cell is not kept once the tile is home";
}

// The far cell of a moving tile is stored as a new tile while the tile is away, after the
// cells already stored, and dropped again once it is home; the bounds follow it. A tile
// object someone still holds from an earlier trip is never the one stored again.
TEST(LevelDataTest, FarCellComesAndGoesAsANewTileAndTheBoundsFollow) {
    LevelData level;
    level.CreateTile(Tile(10, 0, 0, TileType::HorizontalMoving));
    level.CreateTile(Tile(3, 0, 0));
    level.Prepare();
    level.Beat(0, 10);
    EXPECT_EQ(Cells(level), (std::vector<Position>{{10, 0, 0}, {3, 0, 0}, {11, 0, 0}}));
    // Storing index 11 raises the length to 12, and dropping it brings the length back to 11.
    EXPECT_EQ(level.tiles->GetLength(0), 12);
    const TileDataPtr held = level.GetTile({11, 0, 0});
    // The far cell is of type Empty even while the moving tile occupies it; the override alone
    // makes it read as filled.
    EXPECT_EQ(held->type, TileType::Empty);
    level.Beat(2, 10);
    EXPECT_EQ(Cells(level), (std::vector<Position>{{10, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(level.tiles->GetLength(0), 11);
    for (int32_t beat = 3; beat <= 12; ++beat) level.Beat(beat, 10);  // two more trips, away again
    const TileDataPtr again = level.GetTile({11, 0, 0});
    EXPECT_NE(again, held);
    EXPECT_FALSE(again->IsEmpty());
    EXPECT_TRUE(held->IsEmpty()) << "the held tile keeps the state it was dropped in";
    // The override was set to true before the tile was dropped, not cleared, so a holder of the
    // old object sees an explicit empty state.
    EXPECT_EQ(held->IsEmptyOverride(), std::optional<bool>(true));
    EXPECT_EQ(level.tiles->GetLength(0), 12);
}

// A moving cell removed after Prepare reads as new Empty tiles on every look: the home cell's
// own step and the neighbour step see different tiles.
TEST(LevelDataTest, RemovedMovingCellReadsAsNewTilesOnEveryLook) {
    LevelData level;
    level.CreateTile(Tile(10, 0, 0, TileType::HorizontalMoving));
    level.Prepare();
    // Removing the tile does not stop Beat from stepping this position, which Prepare has already
    // recorded. On beat 2 the cell is stored again, as a tile of type Empty whose override says it
    // is filled.
    level.RemoveTileAtPosition({10, 0, 0});
    level.Beat(0, 10);
    EXPECT_TRUE(Cells(level).empty()) << "the neighbour step saw a tile at home";
    level.Beat(2, 10);
    ASSERT_EQ(Cells(level), (std::vector<Position>{{10, 0, 0}}));
    EXPECT_EQ(level.GetTile({10, 0, 0})->type, TileType::Empty);
    EXPECT_FALSE(level.IsEmptyAt({10, 0, 0}));
}

TEST(LevelDataTest, MovingTileRestingRightSlidesToTheLowerIndexAndSolidNeighboursStay) {
    LevelData level;
    auto t = Tile(10, 0, 0, TileType::HorizontalMoving);
    // A tile resting Right travels to index 9, where a default one would travel to 11. Its state
    // reads Left while it is away.
    t->movingTileData = MovingTileData(MovingTileState::Right, MovingTileState::Right);
    level.CreateTile(t);
    auto other = Tile(20, 0, 0, TileType::HorizontalMoving);
    level.CreateTile(other);
    // The moving tile at 20 has this Basic tile as its far cell. Coming home on beat 2 must not
    // empty or drop it, as happens to a far cell that was stored just for the trip.
    level.CreateTile(Tile(21, 0, 0));  // solid tile where the second one slides to
    level.Prepare();
    level.Beat(0, 10);
    EXPECT_FALSE(level.IsEmptyAt({9, 0, 0}));
    EXPECT_EQ(t->movingTileData.state, MovingTileState::Left);
    level.Beat(2, 10);
    EXPECT_FALSE(level.IsEmptyAt({21, 0, 0}));
    EXPECT_EQ(level.GetTile({21, 0, 0})->type, TileType::Basic);
}

TEST(LevelDataTest, BeatStepsOnlyTilesNearTheBall) {
    struct Case {
        int32_t tileIndex;
        bool stepped;
    } cases[] = {{15, true}, {16, false}, {-7, true}, {-8, false}, {0, true}};
    for (const Case& c : cases) {
        LevelData level;
        level.CreateTile(Tile(c.tileIndex, 0, 0, TileType::HorizontalMoving));
        level.Prepare();
        level.Beat(0, 0);
        EXPECT_EQ(level.IsEmptyAt({c.tileIndex, 0, 0}), c.stepped) << "tile at " << c.tileIndex;
    }
}

TEST(LevelDataTest, RevertRestoresTheLoadedState) {
    LevelData level;
    auto moving = Tile(2, 0, 0, TileType::HorizontalMoving);
    auto coin = Tile(3, 0, 0);
    coin->pickupData = PickupData(PickupType::Coin);
    level.CreateTile(moving);
    level.CreateTile(coin);
    level.Prepare();
    level.Beat(0, 0);
    coin->pickupData.isPickedUp = true;
    level.Revert();
    EXPECT_FALSE(coin->pickupData.isPickedUp);
    EXPECT_EQ(moving->movingTileData.state, MovingTileState::Left);
    EXPECT_FALSE(level.IsEmptyAt({2, 0, 0}));
    // Revert writes an explicit false into the override; it does not go back to having no value.
    EXPECT_EQ(moving->IsEmptyOverride(), std::optional<bool>(false));
}

TEST(LevelDataTest, ListPickupsInStorageOrder) {
    LevelData level;
    for (int32_t i : {7, 2, 5}) {
        auto t = Tile(i, 0, 0);
        t->pickupData = PickupData(i == 2 ? PickupType::Point : PickupType::Coin);
        level.CreateTile(t);
    }
    level.CreateTile(Tile(1, 0, 0));
    std::vector<int32_t> coins;
    for (const auto& t : level.ListPickups(PickupType::Coin)) coins.push_back(t->position.index);
    EXPECT_EQ(coins, (std::vector<int32_t>{7, 5}));
    // The tile at index 1 was given no pickup, and that counts as pickup type Empty, so asking for
    // Empty finds it.
    EXPECT_EQ(level.ListPickups(PickupType::Empty).size(), 1u);
}

TEST(LevelDataTest, InsertShiftsALayerFromAnIndex) {
    LevelData level;
    for (int32_t i = 0; i < 5; ++i) level.CreateTile(Tile(i, 0, 0, i == 2 ? TileType::Spike : TileType::Basic));
    level.CreateTile(Tile(3, 0, 1));
    // Columns from index 2 on in layer 0 move up by 2: the spike goes from 2 to 4, and 3 and 4 go
    // to 5 and 6. Indices 2 and 3 are left empty.
    level.Insert(2, 0, 2);
    for (int32_t i : {0, 1, 4, 5, 6}) EXPECT_FALSE(level.IsEmptyAt({i, 0, 0})) << i;
    EXPECT_TRUE(level.IsEmptyAt({2, 0, 0}));
    EXPECT_TRUE(level.IsEmptyAt({3, 0, 0}));
    EXPECT_EQ(level.GetTile({4, 0, 0})->type, TileType::Spike);
    EXPECT_FALSE(level.IsEmptyAt({3, 0, 1})) << "other layers stay";

    // Deleting: the column at fromIndex stays, the later columns move onto it and beyond.
    LevelData del;
    for (int32_t i = 0; i < 5; ++i) {
        auto t = Tile(i, 0, 0);
        // The checkpoint value serves as a label that travels with the tile, so the final order
        // shows which tile landed where.
        t->checkpointData.checkpointValue = i;
        del.CreateTile(t);
    }
    // The tiles labelled 2, 3 and 4 move down by 2 onto indices 0, 1 and 2, replacing what was
    // there. Indices 3 and 4 no longer hold a stored tile.
    del.Insert(1, 0, -2);
    std::vector<int32_t> values;
    for (int32_t i = 0; i < 5; ++i) {
        // Find gives null for a cell that is not stored, unlike GetTile, which answers with an
        // Empty tile.
        auto t = del.tiles->Find(i, 0, 0);
        values.push_back(t ? t->checkpointData.checkpointValue : -1);
    }
    EXPECT_EQ(values, (std::vector<int32_t>{2, 3, 4, -1, -1}));
}

TEST(LevelDataTest, ObstacleTestsAndShiftOnY) {
    LevelData level;
    level.CreateTile(Tile(1, 1, 0));
    level.CreateTile(Tile(3, 0, 0, TileType::Spike));
    level.CreateTile(Tile(5, 2, 0, TileType::CeilingSpike));
    // The stair test looks one index ahead and one height up, and the spike test one index ahead
    // at the same height. The ceiling spike test looks two heights up at the same index, so from
    // height 1 the spike at height 2 does not count.
    EXPECT_TRUE(Obstacle::IsStair(level, {0, 0, 0}));
    EXPECT_FALSE(Obstacle::IsStair(level, {1, 0, 0}));
    EXPECT_TRUE(Obstacle::IsSpike(level, {2, 0, 0}));
    EXPECT_FALSE(Obstacle::IsSpike(level, {0, 0, 0}));
    EXPECT_TRUE(Obstacle::IsCeilingSpike(level, {5, 0, 0}));
    EXPECT_FALSE(Obstacle::IsCeilingSpike(level, {5, 1, 0}));

    LevelData next;
    next.CreateTile(Tile(0, 4, 0));
    // The 2 is the height of the tile at index 5 and the 4 that of the next level's single tile;
    // adding the shift of -2 brings that tile to height 2.
    EXPECT_EQ(level.CalculateShiftOnY(next), 2 - 4);
}

TEST(TileDataTest, CopiesAndClonesDropTheOverrideAndEqualityIsByCell) {
    TileData t(1, 2, 3, TileType::Checkpoint);
    t.checkpointData.checkpointValue = 7;
    t.pickupData = PickupData(PickupType::Point);
    t.pickupData.isPickedUp = true;
    t.SetIsEmpty(true);
    TileData copy(t);
    auto clone = t.CreateClone();
    for (const TileData* c : {&copy, clone.get()}) {
        EXPECT_EQ(c->type, TileType::Checkpoint);
        EXPECT_EQ(c->checkpointData.checkpointValue, 7);
        EXPECT_TRUE(c->pickupData.isPickedUp);
        // The override is run-time state and is left behind by both ways of copying, while the
        // picked-up flag is carried over. Equality ignores the difference because it goes by
        // position.
        EXPECT_FALSE(c->IsEmptyOverride().has_value());
        EXPECT_TRUE(c->Equals(t));
    }
    TileData other(1, 2, 4, TileType::Checkpoint);
    EXPECT_FALSE(other.Equals(t));
    t.Revert();
    EXPECT_EQ(t.IsEmptyOverride(), std::optional<bool>(false));
    EXPECT_FALSE(t.pickupData.isPickedUp);
}

}  // namespace tilehop
