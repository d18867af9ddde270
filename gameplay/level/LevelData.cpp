/*
 * Works on the level's sparse grid: reads and edits cells, derives the run-time fields and steps
 * the moving tiles on a beat. Prepare scans the grid for the start, end, moving and growing tiles.
 * Beat and the growing-adjusted lookup depend on its results, and edits don't refresh them, so
 * Prepare has to follow a change of the grid. Beat gathers the tiles it touches in a reused
 * scratch set and writes them back at the end. CreateTile and RemoveTileAtPosition raise events,
 * while Prepare and Beat write to the grid without those two.
 */
#include "gameplay/level/LevelData.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/Logger.h"

namespace tilehop {

namespace {

// Adds as unsigned because signed overflow is undefined: INT32_MAX plus 1 gives INT32_MIN.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

MovingTileState Opposite(MovingTileState s) {
    return s == MovingTileState::Left ? MovingTileState::Right : MovingTileState::Left;
}

// The cell a moving tile slides into: towards the higher index when it rests on the left.
Position FarCell(const Position& p, MovingTileState originalState) {
    // A tile at index 10 slides to 9 when its original state is Right, otherwise to 11.
    return {WrapAdd(p.index, originalState == MovingTileState::Right ? -1 : 1), p.height, p.layer};
}

// Tiles never stand more than a few dozen cells high; a growth beyond this comes from a damaged
// file and would otherwise mark (and store) millions of cells.
constexpr int32_t kMaxGrowHeight = 64;

// Limits to 64 either way, so 500 becomes 64 and -500 becomes -64. The tile keeps its own
// growHeight, so the warning returns on the next Prepare.
int32_t ClampedGrowHeight(const TileData& t) {
    int32_t g = t.growingTileData.growHeight;
    if (g >= -kMaxGrowHeight && g <= kMaxGrowHeight) return g;
    Logger::LogWarning("Growing tile at " + t.position.ToString() + " has growHeight " + std::to_string(g) +
                       ", limited to " + std::to_string(kMaxGrowHeight));
    return g < 0 ? -kMaxGrowHeight : kMaxGrowHeight;
}

}  // namespace

TileDataPtr LevelData::GetTile(int32_t index, int32_t height, int32_t layer) const {
    if (!tiles) return std::make_shared<TileData>(index, height, layer, TileType::Empty);
    return tiles->Get(index, height, layer);
}

// The map holds the way back from the grown end. A tile at height 2 grown by 3 has the entry
// height 5 with shift -3, so asking for 5 reads 2. Heights 3 and 4 have no entry and give their
// own cells.
TileDataPtr LevelData::GetTileGrowingAdjusted(const Position& p) const {
    auto it = growingTilesAdjustedPositions.find(p);
    int32_t shift = it == growingTilesAdjustedPositions.end() ? 0 : it->second;
    return GetTile(p.index, WrapAdd(p.height, shift), p.layer);
}

TileDataPtr LevelData::GetTileGrowingAdjusted(int32_t index, int32_t height, int32_t layer) const {
    return GetTileGrowingAdjusted(Position(index, height, layer));
}

bool LevelData::IsEmptyAt(const Position& p) const { return !tiles || tiles->IsEmptyAt(p.index, p.height, p.layer); }

std::list<TileDataPtr> LevelData::ListPickups(PickupType type) const {
    std::list<TileDataPtr> found;
    if (!tiles) return found;
    for (const TileDataPtr& t : *tiles) {
        if (t && t->pickupData.type == type) found.push_back(t);
    }
    return found;
}

void LevelData::EnsureTiles() {
    if (!tiles) tiles = std::make_shared<SparseMatrixTileData>();
}

void LevelData::CreateTile(const TileDataPtr& tile) {
    if (!tile) return;
    EnsureTiles();
    tiles->Set(tile->position, tile);
    onTileCreated.Invoke(tile);
}

// p is read again for the event after the erase, so it must not refer into a tile that only the
// grid keeps alive.
void LevelData::RemoveTileAtPosition(const Position& p) {
    EnsureTiles();
    tiles->RemoveAt(p.index, p.height, p.layer);
    onTileRemoved.Invoke(p);
}

void LevelData::Insert(int32_t fromIndex, int32_t selectedLayer, int32_t insertValue) {
    if (!tiles) return;
    // Widened so that fromIndex + 1 can't overflow. With fromIndex 5 and insertValue -2 the shift
    // starts at 6: column 6 lands on 4 and 7 on 5.
    int64_t first = insertValue < 0 ? static_cast<int64_t>(fromIndex) + 1 : fromIndex;
    std::vector<TileDataPtr> moved;
    for (const TileDataPtr& t : *tiles) {
        // Clones are shifted, so whoever holds an original tile keeps its old position. Collecting
        // them first also keeps the edits out of the iteration over the grid.
        if (t && t->position.layer == selectedLayer && t->position.index >= first) moved.push_back(t->CreateClone());
    }
    // Erase the whole old range before creating anything: with a shift of 1, tile 5 lands on 6,
    // and a later erase of 6 would remove it again.
    for (const TileDataPtr& t : moved) RemoveTileAtPosition(t->position);
    for (const TileDataPtr& t : moved) {
        t->position.index = WrapAdd(t->position.index, insertValue);
        CreateTile(t);
    }
}

void LevelData::Prepare() {
    Logger::Log("Prepare levelData");
    // Start from defaults, so a second call doesn't add to old results and a level without a Start
    // or End tile keeps a default position.
    startPosition = Position();
    endPosition = Position();
    movingTiles.clear();
    growingTilesAdjustedPositions.clear();
    if (!tiles) {
        Logger::Log("Prepare finished");
        return;
    }

    std::unordered_set<Position> movingSeen;  // lookup only
    // Cells to store once the scan is over: storing a cell that was missing would change the grid
    // while it is being iterated.
    std::vector<TileDataPtr> marked;
    for (const TileDataPtr& t : *tiles) {
        if (!t) continue;
        const Position& p = t->position;
        switch (t->type) {
            case TileType::VerticalGrowing: {
                int32_t g = ClampedGrowHeight(*t);
                growingTilesAdjustedPositions[Position(p.index, WrapAdd(p.height, g), p.layer)] = -g;
                // Growing downwards moves the solid cell. At height 5 with g = -3, cells 5, 4 and
                // 3 are marked empty, cell 2 is filled, and the entry at 2 leads back by +3.
                if (g < 0) {
                    for (int32_t k = 0; k < -g; ++k) {
                        TileDataPtr cell = tiles->Get(p.index, WrapAdd(p.height, -k), p.layer);
                        cell->SetIsEmpty(true);
                        marked.push_back(cell);
                    }
                    TileDataPtr bottom = tiles->Get(p.index, WrapAdd(p.height, g), p.layer);
                    bottom->SetIsEmpty(false);
                    marked.push_back(bottom);
                } else {
                    // Growing upwards fills above the tile: at height 2 with g = 3, cells 3, 4 and
                    // 5. The tile's own cell isn't touched, and g = 0 marks nothing.
                    for (int32_t k = 1; k <= g; ++k) {
                        TileDataPtr cell = tiles->Get(p.index, WrapAdd(p.height, k), p.layer);
                        cell->SetIsEmpty(false);
                        marked.push_back(cell);
                    }
                }
                break;
            }
            case TileType::HorizontalMoving:
                if (movingSeen.insert(p).second) movingTiles.push_back(p);
                break;
            // With several Start tiles the last one in storage order wins; End works the same way.
            case TileType::Start: startPosition = p; break;
            case TileType::End: endPosition = p; break;
            default: break;
        }
    }
    for (const TileDataPtr& cell : marked) tiles->Set(cell->position, cell);
    Logger::Log("Prepare finished");
    tiles->RecalculateBoundsOnDelete();
}

// Only the tiles are reverted. The fields derived by Prepare stay, and so do the cells it stored
// for growing tiles.
void LevelData::Revert() {
    Logger::Log("Revert levelData");
    if (!tiles) return;
    for (const TileDataPtr& t : *tiles) {
        if (t) t->Revert();
    }
}

namespace {

// The shift drops low address bits that alignment tends to make equal, and the multiplication
// spreads the rest. The mask must be a power of two minus one.
size_t SlotOf(const TileData* t, size_t mask) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}

}  // namespace

// Returns false for a tile already in the set. Since order keeps the tiles alive, an address in
// slots can't be reused by another tile meanwhile.
bool LevelData::AffectedTiles::Add(const TileDataPtr& t) {
    assert(t && "a beat only touches present tiles");
    // Keeps the table at most half full, so the probe below meets a free slot and ends. With 64
    // slots the 32nd tile still fits and the 33rd doubles the table. The first Add also gets its
    // slots here.
    if ((count + 1) * 2 > slots.size()) Grow();
    const size_t mask = slots.size() - 1;
    for (size_t i = SlotOf(t.get(), mask);; i = (i + 1) & mask) {
        if (slots[i] == t.get()) return false;
        if (slots[i] == nullptr) {
            slots[i] = t.get();
            break;
        }
    }
    ++count;
    order.push_back(t);
    return true;
}

void LevelData::AffectedTiles::Clear() {
    // Drops the references but keeps the capacity, which leaves pooled tiles free for reuse if
    // nothing else holds them.
    order.clear();
    if (count != 0) std::fill(slots.begin(), slots.end(), nullptr);
    count = 0;
}

void LevelData::AffectedTiles::Grow() {
    // Sizes run 64, 128, 256 and so on, staying powers of two as the mask requires.
    slots.assign(std::max<size_t>(64, slots.size() * 2), nullptr);
    const size_t mask = slots.size() - 1;
    // A slot depends on the mask, so the tiles are placed again from order. It holds no
    // duplicates, so only a free slot is searched for.
    for (const TileDataPtr& t : order) {
        size_t i = SlotOf(t.get(), mask);
        while (slots[i] != nullptr) i = (i + 1) & mask;
        slots[i] = t.get();
    }
}

// Doesn't store what it makes. A missing cell asked for twice in one beat therefore gives two
// separate tiles, and the one added later is written last.
TileDataPtr LevelData::BeatTile(const Position& p) {
    if (tiles) {
        if (const TileDataPtr* stored = tiles->data.Find(SparseMatrixTileData::CellKey(p))) return *stored;
    }
    // A missing cell reads as a new Empty tile. One of the beat's own Empty tiles that nothing
    // else holds any more serves as that new tile, made afresh in place.
    while (emptyTileCursor < emptyTilePool.size()) {
        TileDataPtr& pooled = emptyTilePool[emptyTileCursor++];
        // A count of 1 means only the pool holds the tile. One that went into the grid or to a
        // listener is passed over.
        if (pooled.use_count() != 1) continue;
        TileData* t = pooled.get();
        std::destroy_at(t);
        std::construct_at(t, p.index, p.height, p.layer, TileType::Empty);
        return pooled;
    }
    TileDataPtr made = std::make_shared<TileData>(p.index, p.height, p.layer, TileType::Empty);
    if (emptyTilePool.size() < kMaxPooledEmptyTiles) {
        emptyTilePool.push_back(made);
        // Moves past the tile just added, so this beat doesn't look at it again.
        emptyTileCursor = emptyTilePool.size();
    }
    return made;
}

void LevelData::Beat(int32_t beatIndex, int32_t ballIndex) {
    if (!tiles || movingTiles.empty()) return;
    beatScratch.Clear();
    // The loops run over a copy, so a listener that changes movingTiles doesn't disturb them.
    beatWindowScratch.clear();
    emptyTileCursor = 0;
    // 64 bits keep the window's ends from overflowing. A ball at 20 covers 13 to 35, both
    // included.
    const int64_t b = ballIndex;
    for (const Position& p : movingTiles) {
        if (p.index >= b - kBeatWindowBehind && p.index <= b + kBeatWindowAhead) beatWindowScratch.push_back(p);
    }
    // The moving tiles in the window settle their own state before a neighbour is looked at. In a
    // single loop the outcome would depend on their order when they share cells.
    for (const Position& p : beatWindowScratch) DoMovingTileSelfState(p, beatIndex, beatScratch);
    for (const Position& p : beatWindowScratch) {
        DoMovingTileNeighbourState(p, beatIndex, beatScratch);
        onMovingTileMoved.Invoke(p);
    }
    // The bounds after a batch of sets: exact once anything was erased, so one recalculation
    // at the end gives what one after every erase would.
    bool erased = false;
    // The call stands left of || so that it runs for each tile, even after one has reported an
    // erase.
    for (const TileDataPtr& t : beatScratch.order) erased = tiles->SetDeferringBounds(t->position, t) || erased;
    if (erased) tiles->RecalculateBoundsOnDelete();
    beatScratch.Clear();
}

void LevelData::DoMovingTileSelfState(const Position& p, int32_t beatIndex, AffectedTiles& affected) {
    TileDataPtr t = BeatTile(p);
    MovingTileState o = t->movingTileData.originalState;
    Position f = FarCell(p, o);
    int32_t m = beatIndex % 4;  // truncating: keeps the sign of beatIndex
    if (m == 0) {
        // With original state Right, beat 0 gives Left, beat 2 gives Right, and beats 1 and 3
        // change nothing. Beat -2 leaves -2, which matches neither case.
        t->movingTileData.state = Opposite(o);
    } else if (m == 2) {
        t->movingTileData.state = o;
    }
    // The tile's own cell is empty while the tile is away from its original side.
    t->SetIsEmpty(t->movingTileData.state != o);
    affected.Add(t);
    TileDataPtr far = BeatTile(f);
    far->ClearIsEmpty();
    affected.Add(far);
}

void LevelData::DoMovingTileNeighbourState(const Position& p, int32_t /*beatIndex*/, AffectedTiles& affected) {
    TileDataPtr t = BeatTile(p);
    MovingTileState o = t->movingTileData.originalState;
    Position f = FarCell(p, o);
    bool atHome = t->movingTileData.state == o;
    TileDataPtr n = BeatTile(f);
    Logger::Log(n->IsEmpty() ? "affectedTile: True" : "affectedTile: False");
    Logger::Log(atHome ? "shouldBeEmpty: True" : "shouldBeEmpty: False");
    // A far cell that is already solid stays as it is. An empty one is filled while the moving
    // tile is away and stays empty while it is home.
    if (n->IsEmpty()) n->SetIsEmpty(atHome);
    affected.Add(n);
}

// An empty cell looks down for the first solid one, a solid cell climbs to the top of its unbroken
// stack. With 0 to 2 solid, both 6 and 1 give 2.
int32_t LevelData::CalculateTargetHeight(int32_t index, int32_t height, int32_t layer) const {
    Position cell(index, height, layer);
    if (IsEmptyAt(cell)) {
        if (height < 0) return height;
        for (int32_t h = height; h >= 0; --h) {
            if (!IsEmptyAt(Position(index, h, layer))) return h;
        }
        return -1;
    }
    if (height >= kMaxHeight) return height;
    int32_t h = height;
    while (h < kMaxHeight && !IsEmptyAt(Position(index, h + 1, layer))) ++h;
    return h;
}

// Heights 5 on the right and 2 on the left give 3. A level without a grid counts with a default
// position, and the subtraction wraps instead of overflowing.
int32_t LevelData::CalculateShiftOnY(const LevelData& other) const {
    Position right = tiles ? tiles->GetRightMost() : Position();
    Position left = other.tiles ? other.tiles->GetLeftMost() : Position();
    return static_cast<int32_t>(static_cast<uint32_t>(right.height) - static_cast<uint32_t>(left.height));
}

}  // namespace tilehop
