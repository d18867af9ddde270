/*
 * Checks a sparse tile store keyed by cell: the wrapped 32-bit key, how reading and storing treat
 * Empty tiles, and how bounds and storage order follow the contents. Tiles are filed under their
 * own position, so cell and tile agree, and the iterators read the storage order back. Calls
 * within a test build on each other, so their order matters.
 */
#include "gameplay/level/SparseMatrixTileData.h"

#include <gtest/gtest.h>

#include <vector>

namespace tilehop {

namespace {

TileDataPtr Tile(int32_t i, int32_t h, int32_t l, TileType type = TileType::Basic) {
    return std::make_shared<TileData>(i, h, l, type);
}

void Put(SparseMatrixTileData& m, const TileDataPtr& t) { m.Set(t->position, t); }

std::vector<Position> Stored(const SparseMatrixTileData& m) {
    std::vector<Position> out;
    for (const TileDataPtr& t : m) out.push_back(t->position);
    return out;
}

}  // namespace

TEST(SparseMatrixTileDataTest, CellKeys) {
    // The keys are index * 21557449 + height * 4643 + layer + 960034997, wrapped to 32 bits. Index
    // 100 gives 3115779897, which is past INT32_MAX, and less 2^32 that is -1179187399. The last
    // case sums unsigned numbers because signed overflow is undefined in C++.
    struct Case {
        Position p;
        int32_t key;
    } cases[] = {
        {{0, 0, 0}, 960034997},
        {{1, 0, 0}, 981592446},
        {{0, 1, 0}, 960039640},
        {{0, 0, 1}, 960034998},
        {{100, 0, 0}, -1179187399},  // wraps past the int32 range
        {{-1, 0, 0}, 960034997 - 21557449},
        {{0, -1, -1}, 960034997 - 4643 - 1},
        {{INT32_MAX, INT32_MAX, INT32_MAX},
         static_cast<int32_t>(0x7FFFFFFFu * 21557449u + 0x7FFFFFFFu * 4643u + 0x7FFFFFFFu + 960034997u)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SparseMatrixTileData::CellKey(c.p), c.key) << c.p.ToString();
    }
}

TEST(SparseMatrixTileDataTest, ReadingAMissingCellStoresNothing) {
    SparseMatrixTileData m;
    TileDataPtr t = m.Get(5, 2, 0);
    EXPECT_EQ(t->type, TileType::Empty);
    EXPECT_EQ(t->position, Position(5, 2, 0));
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_EQ(m.length, SparseMatrixTileData::kInitialLength);
    EXPECT_EQ(m.start, SparseMatrixTileData::kInitialStart);
    // The first result is still held in t, so its address cannot be reused and a different pointer
    // proves a second object.
    EXPECT_NE(m.Get(5, 2, 0), t) << "each read of a missing cell is a new object";
}

TEST(SparseMatrixTileDataTest, StoringEmptyTilesFollowsTheirOverride) {
    SparseMatrixTileData m;
    Put(m, Tile(1, 0, 0));
    EXPECT_EQ(m.Get(1, 0, 0)->type, TileType::Basic);

    // An Empty tile marked "not empty" is kept (a cell occupied during a run).
    TileDataPtr occupied = Tile(2, 0, 0, TileType::Empty);
    // Without this override Set would take the tile as a request to clear the cell, as the later
    // Put of a plain Empty tile shows.
    occupied->SetIsEmpty(false);
    Put(m, occupied);
    EXPECT_EQ(m.Get(2, 0, 0), occupied);
    EXPECT_FALSE(m.IsEmptyAt(2, 0, 0));

    // An Empty tile without override removes what was stored and shrinks the bounds.
    Put(m, Tile(2, 0, 0, TileType::Empty));
    EXPECT_EQ(m.Find(2, 0, 0), nullptr);
    EXPECT_EQ(m.length[0], 2);

    // A non-Empty tile marked empty is still stored.
    TileDataPtr hidden = Tile(3, 0, 0);
    hidden->SetIsEmpty(true);
    Put(m, hidden);
    EXPECT_EQ(m.Find(3, 0, 0), hidden.get());
    EXPECT_TRUE(m.IsEmptyAt(3, 0, 0));
}

// On each axis, length is the highest coordinate plus one and start is the lowest. The two cells
// give 8, 4 and 2, so Length() is 8 * 4 * 2 = 64. Removing the last cell brings both back to the
// initial constants.
TEST(SparseMatrixTileDataTest, BoundsFollowInsertAndRemove) {
    SparseMatrixTileData m;
    Put(m, Tile(2, 0, 0));
    Put(m, Tile(7, 3, 1));
    EXPECT_EQ(m.length, (SparseMatrixTileData::Bounds{8, 4, 2}));
    EXPECT_EQ(m.start, (SparseMatrixTileData::Bounds{2, 0, 0}));
    EXPECT_EQ(m.Length(), 64);
    EXPECT_EQ(m.GetLength(1), 4);
    m.RemoveAt(7, 3, 1);
    EXPECT_EQ(m.length, (SparseMatrixTileData::Bounds{3, 1, 1}));
    EXPECT_EQ(m.start, (SparseMatrixTileData::Bounds{2, 0, 0}));
    m.RemoveAt(2, 0, 0);
    EXPECT_EQ(m.length, SparseMatrixTileData::kInitialLength);
    EXPECT_EQ(m.start, SparseMatrixTileData::kInitialStart);
}

TEST(SparseMatrixTileDataTest, StorageOrderIsInsertionOrderAndReplacingKeepsThePlace) {
    SparseMatrixTileData m;
    Put(m, Tile(5, 0, 0));
    Put(m, Tile(1, 0, 0));
    Put(m, Tile(3, 0, 0));
    Put(m, Tile(1, 0, 0, TileType::Spike));
    EXPECT_EQ(Stored(m), (std::vector<Position>{{5, 0, 0}, {1, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(m.Get(1, 0, 0)->type, TileType::Spike);
    // Replacing a tile keeps its slot, but removing it and adding it again puts it at the end. The
    // entries behind the removed one move forward, and Find must still reach them.
    m.RemoveAt(5, 0, 0);
    Put(m, Tile(5, 0, 0));
    EXPECT_EQ(Stored(m), (std::vector<Position>{{1, 0, 0}, {3, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(m.Find(3, 0, 0)->position, Position(3, 0, 0)) << "lookups survive removal of earlier entries";
}

// CleanUp goes by type alone, so the override that let the Empty tile into the store does not keep
// it there. The bounds then close in on the remaining cell.
TEST(SparseMatrixTileDataTest, CleanUpRemovesEmptyTypesWhateverTheirOverride) {
    SparseMatrixTileData m;
    Put(m, Tile(0, 0, 0));
    TileDataPtr marked = Tile(9, 5, 0, TileType::Empty);
    marked->SetIsEmpty(false);
    Put(m, marked);
    m.CleanUp();
    EXPECT_EQ(Stored(m), (std::vector<Position>{{0, 0, 0}}));
    EXPECT_EQ(m.length, (SparseMatrixTileData::Bounds{1, 1, 1}));
}

TEST(SparseMatrixTileDataTest, TrimKeepsOneCellOfMarginAroundTheTiles) {
    SparseMatrixTileData m;
    // The Basic tiles span index 10 to 20, heights 0 to 2 and layer 0. One cell of margin makes
    // that 9 to 21 and -1 to 3. Layers get no margin, which is why (15, 0, 1) goes. The marks kept
    // on the rim then decide the new bounds.
    for (int32_t i = 10; i <= 20; ++i) Put(m, Tile(i, i % 3, 0));
    auto marked = [&](int32_t i, int32_t h, int32_t l) {
        TileDataPtr t = Tile(i, h, l, TileType::Empty);
        t->SetIsEmpty(false);
        Put(m, t);
    };
    marked(9, 0, 0);
    marked(21, 0, 0);
    marked(15, 3, 0);
    marked(8, 0, 0);
    marked(22, 0, 0);
    marked(15, 4, 0);
    marked(15, 0, 1);
    marked(15, -1, 0);
    marked(15, -2, 0);
    m.Trim();
    for (Position kept : {Position(9, 0, 0), Position(21, 0, 0), Position(15, 3, 0), Position(15, -1, 0)}) {
        EXPECT_NE(m.Find(kept), nullptr) << kept.ToString();
    }
    for (Position gone :
         {Position(8, 0, 0), Position(22, 0, 0), Position(15, 4, 0), Position(15, 0, 1), Position(15, -2, 0)}) {
        EXPECT_EQ(m.Find(gone), nullptr) << gone.ToString();
    }
    EXPECT_EQ(m.length, (SparseMatrixTileData::Bounds{22, 4, 1}));
    EXPECT_EQ(m.start, (SparseMatrixTileData::Bounds{9, -1, 0}));

    SparseMatrixTileData onlyMarks;
    TileDataPtr t = Tile(1, 1, 0, TileType::Empty);
    t->SetIsEmpty(false);
    Put(onlyMarks, t);
    onlyMarks.Trim();
    EXPECT_EQ(onlyMarks.Count(), 0u);
}

TEST(SparseMatrixTileDataTest, CopyIsDeepAndKeepsInitialBounds) {
    SparseMatrixTileData m;
    Put(m, Tile(4, 1, 0));
    TileDataPtr marked = m.Get(4, 1, 0);
    marked->SetIsEmpty(true);
    SparseMatrixTileData copy(m);
    ASSERT_NE(copy.Find(4, 1, 0), nullptr);
    EXPECT_NE(copy.Find(4, 1, 0), m.Find(4, 1, 0));
    EXPECT_FALSE(copy.IsEmptyAt(4, 1, 0)) << "the override is not copied";
    EXPECT_EQ(copy.length, SparseMatrixTileData::kInitialLength);
    // Copying fills the cells but leaves the bounds at their initial values. This call derives 4 +
    // 1, 1 + 1 and 0 + 1 from the contents.
    copy.RecalculateBoundsOnDelete();
    EXPECT_EQ(copy.length, (SparseMatrixTileData::Bounds{5, 2, 1}));
}

TEST(SparseMatrixTileDataTest, LeftAndRightMostLookAtLayerZeroFromTheBottom) {
    SparseMatrixTileData m;
    EXPECT_EQ(m.GetLeftMost(), Position());
    EXPECT_EQ(m.GetRightMost(), Position());
    Put(m, Tile(3, 2, 0));
    Put(m, Tile(3, 5, 0));
    Put(m, Tile(3, 0, 1));
    Put(m, Tile(8, 4, 1));
    Put(m, Tile(5, 1, 0));
    EXPECT_EQ(m.GetLeftMost(), Position(3, 2, 0));
    // The search stays on the outermost index and does not step back to index 5, although that one
    // has a tile on layer 0.
    EXPECT_EQ(m.GetRightMost(), Position(0, 0, 0)) << "index 8 has nothing on layer 0";
    TileDataPtr marked = Tile(8, 0, 0, TileType::Empty);
    marked->SetIsEmpty(false);
    Put(m, marked);
    Put(m, Tile(8, 7, 0));
    EXPECT_EQ(m.GetRightMost(), Position(8, 7, 0)) << "a marked Empty cell does not count";
}

// The left- and right-most cells are defined by probing heights 0 to 99999 of one index on
// layer 0; keys of other cells can wrap onto a probed key (index i at height 4643 + h shares
// its key with index i + 1 at height h), and what is stored under the probed key counts.
TEST(SparseMatrixTileDataTest, LeftAndRightMostMatchProbingEveryHeight) {
    auto probe = [](const SparseMatrixTileData& m, int32_t index) {
        for (int32_t h = 0; h < 100000; ++h) {
            const TileData* t = m.Find(index, h, 0);
            if (t && t->type != TileType::Empty) return Position(index, h, 0);
        }
        return Position();
    };
    // In the wrapped case, index 3 at height 2 + 4643 = 4645 has the key of (4, 2, 0), so the
    // left-most is (3, 4645, 0). Among the tall cells, (5, 60000, 0) answers for index 1 at 60000
    // + 4 * 4643 = 78572, before height 99999 is reached.
    struct Case {
        const char* name;
        std::vector<Position> cells;
    } cases[] = {
        {"plain", {{2, 3, 0}, {2, 1, 0}, {6, 9, 0}, {6, 4, 1}}},
        {"negative heights are not probed", {{-3, -2, 0}, {-3, 7, 0}, {4, -1, 0}}},
        {"wrapped key of the next index", {{3, 0, 1}, {4, 2, 0}, {9, 0, 1}}},
        {"tall cells", {{1, 99999, 0}, {1, 100000, 0}, {5, 60000, 0}, {5, 70000, 0}}},
        {"negative indices", {{-40, 12, 0}, {-41, 5, 1}, {-39, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SparseMatrixTileData m;
        for (const Position& p : c.cells) Put(m, Tile(p.index, p.height, p.layer));
        EXPECT_EQ(m.GetLeftMost(), probe(m, m.start[0]));
        EXPECT_EQ(m.GetRightMost(), probe(m, m.GetLength(0) - 1));
    }
}

}  // namespace tilehop
