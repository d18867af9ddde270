/*
 * Stores the tiles of a level sparsely, in a map from a 32-bit cell key to a shared tile, and
 * tracks the extent of the grid per dimension. For each dimension, start is the lowest coordinate
 * and length is one past the highest, both beginning at fixed initial values. Inserting a tile
 * only widens these bounds, so removals rebuild them by walking the remaining tiles. Code that
 * changes the map directly has to recalculate the bounds itself.
 */
#include "gameplay/level/SparseMatrixTileData.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace tilehop {

namespace {

// The keys are also written into level files, so a changed factor makes stored tiles log a key
// mismatch when read. Distinct keys depend on small heights and layers: height 4643 at index 0 has
// the same key as height 0 at index 1.
constexpr uint32_t kIndexFactor = 21557449u;  // 4643 * 4643
constexpr uint32_t kHeightFactor = 4643u;
constexpr uint32_t kOffset = 960034997u;
constexpr uint32_t kProbeHeights = 100000;

// The inverse of kHeightFactor modulo 2^32 (the factor is odd), by Newton's iteration.
constexpr uint32_t InverseOf(uint32_t a) {
    uint32_t x = a;  // right in the lowest 3 bits; each step doubles that
    // The correct bits grow 3, 6, 12, 24, 48, so the 32 needed are covered within five steps.
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
}
constexpr uint32_t kHeightFactorInverse = InverseOf(kHeightFactor);
static_assert(kHeightFactor * kHeightFactorInverse == 1u);

// Adds one without signed overflow: the largest int32_t wraps to the smallest, which the max in
// the bounds update then ignores.
int32_t WrapPlusOne(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u); }

}  // namespace

SparseMatrixTileData::SparseMatrixTileData(const SparseMatrixTileData& other) { *this = other; }

// Clones each tile, so editing one grid leaves the other alone. The bounds are reset, not copied,
// and need recalculating before use. The copy is built aside first, so a failed allocation leaves
// this grid unchanged.
SparseMatrixTileData& SparseMatrixTileData::operator=(const SparseMatrixTileData& other) {
    if (this == &other) return *this;
    Map copy;
    copy.Reserve(other.data.Size());
    for (const auto& [key, tile] : other.data) copy.Set(key, tile ? std::make_shared<TileData>(*tile) : nullptr);
    data = std::move(copy);
    length = kInitialLength;
    start = kInitialStart;
    return *this;
}

// For example, (0, 0, 0) gives 960034997 and (2, 1, 0) gives 43114898 + 4643 + 960034997 =
// 1003154538. At height and layer 0, index 56 is the first to pass the int32_t range and gives
// -2127715155, so negative keys are normal.
int32_t SparseMatrixTileData::CellKey(int32_t index, int32_t height, int32_t layer) {
    // Unsigned arithmetic wraps by definition; the conversion back is modular (C++20).
    uint32_t key = static_cast<uint32_t>(index) * kIndexFactor + static_cast<uint32_t>(height) * kHeightFactor +
                   static_cast<uint32_t>(layer) + kOffset;
    return static_cast<int32_t>(key);
}

TileDataPtr SparseMatrixTileData::ReturnDefault(int32_t index, int32_t height, int32_t layer) const {
    return std::make_shared<TileData>(index, height, layer, TileType::Empty);
}

// A stored tile is shared with the grid, so edits to it show there. The default for a free cell is
// a new tile outside the grid, and edits to it are lost unless it is passed to Set.
TileDataPtr SparseMatrixTileData::Get(int32_t index, int32_t height, int32_t layer) const {
    if (const TileDataPtr* stored = data.Find(CellKey(index, height, layer))) return *stored;
    return ReturnDefault(index, height, layer);
}

TileData* SparseMatrixTileData::Find(int32_t index, int32_t height, int32_t layer) const {
    const TileDataPtr* stored = data.Find(CellKey(index, height, layer));
    return stored ? stored->get() : nullptr;
}

bool SparseMatrixTileData::IsEmptyAt(int32_t index, int32_t height, int32_t layer) const {
    const TileData* t = Find(index, height, layer);
    return t == nullptr || t->IsEmpty();
}

void SparseMatrixTileData::Set(int32_t index, int32_t height, int32_t layer, TileDataPtr value) {
    if (SetDeferringBounds(index, height, layer, std::move(value))) RecalculateBoundsOnDelete();
}

// Returns true when a cell was cleared and the bounds are still to be recalculated, so a caller
// can make many changes and recalculate once. The coordinates should equal the tile's own
// position: the insert uses the former, a later full recalculation the latter.
bool SparseMatrixTileData::SetDeferringBounds(int32_t index, int32_t height, int32_t layer, TileDataPtr value) {
    assert(value && "SparseMatrixTileData::Set needs a tile");
    if (!value) return false;
    int32_t key = CellKey(index, height, layer);
    if (value->IsEmpty() && value->type == TileType::Empty) {
        data.Erase(key);
        return true;
    }
    data.Set(key, std::move(value));
    RecalculateBoundsWhenInsert(index, height, layer);
    return false;
}

void SparseMatrixTileData::RemoveAt(int32_t index, int32_t height, int32_t layer) {
    data.Erase(CellKey(index, height, layer));
    RecalculateBoundsOnDelete();
}

void SparseMatrixTileData::CleanUp() {
    // Looks at the type alone, so it also removes Empty tiles that Set kept because IsEmpty() was
    // false for them.
    data.EraseIf([](int32_t, const TileDataPtr& t) { return !t || t->type == TileType::Empty; });
    RecalculateBoundsOnDelete();
}

// Keeps what lies in the box around the non-Empty tiles, widened by one cell in index and height
// but not in layer. With solid tiles at indices 2 to 5, Empty tiles at 1 and 6 can stay. Without
// solid tiles the grid is emptied. The 64-bit limits keep the -1 and +1 from overflowing.
void SparseMatrixTileData::Trim() {
    int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
    int64_t hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    bool any = false;
    for (const auto& [key, t] : data) {
        if (!t || t->type == TileType::Empty) continue;
        any = true;
        for (int d = 0; d < 3; ++d) {
            lo[d] = std::min<int64_t>(lo[d], t->position[d]);
            hi[d] = std::max<int64_t>(hi[d], t->position[d]);
        }
    }
    data.EraseIf([&](int32_t, const TileDataPtr& t) {
        if (!any || !t) return true;
        const Position& p = t->position;
        return p.index < lo[0] - 1 || p.index > hi[0] + 1 || p.height < lo[1] - 1 || p.height > hi[1] + 1 ||
               p.layer < lo[2] || p.layer > hi[2];
    });
    RecalculateBoundsOnDelete();
}

int32_t SparseMatrixTileData::Length() const {
    uint32_t product =
        static_cast<uint32_t>(length[0]) * static_cast<uint32_t>(length[1]) * static_cast<uint32_t>(length[2]);
    return static_cast<int32_t>(product);
}

int32_t SparseMatrixTileData::GetLength(int dimension) const {
    assert(dimension >= 0 && dimension < 3 && "dimension must be 0, 1 or 2");
    return length.at(static_cast<size_t>(dimension));
}

void SparseMatrixTileData::RecalculateBoundsOnDelete() {
    // The reset has to come first, because the update below can only widen the bounds.
    length = kInitialLength;
    start = kInitialStart;
    for (const auto& [key, t] : data) {
        if (t) RecalculateBoundsWhenInsert(t->position.index, t->position.height, t->position.layer);
    }
}

void SparseMatrixTileData::RecalculateBoundsWhenInsert(int32_t index, int32_t height, int32_t layer) {
    const int32_t c[3] = {index, height, layer};
    for (int d = 0; d < 3; ++d) {
        length[d] = std::max(length[d], WrapPlusOne(c[d]));
        start[d] = std::min(start[d], c[d]);
    }
}

// The range points straight into the map's entry storage, so tiles must not be added or removed
// during a walk.
SparseMatrixTileData::Range SparseMatrixTileData::GetEnumerator() const {
    const auto& entries = data.Entries();
    return {Iterator(entries.data()), Iterator(entries.data() + entries.size())};
}

Position SparseMatrixTileData::LowestSolidOf(int32_t index) const {
    // The cells probed are the keys base + h * kHeightFactor for h below kProbeHeights; a stored
    // key is one of them exactly when (key - base) / kHeightFactor, taken modulo 2^32, is such
    // an h. Walking the stored keys gives the same answer as probing every height, also where
    // keys of other cells wrap onto a probed one.
    const uint32_t base = static_cast<uint32_t>(CellKey(index, 0, 0));
    uint32_t lowest = kProbeHeights;
    for (const auto& [key, t] : data) {
        // For the cell (index, 7, 0), key - base is 7 * 4643 = 32501, and multiplying by the
        // inverse gives 7 back. A height of -1 becomes 4294967295 and falls outside the probed
        // range.
        const uint32_t h = (static_cast<uint32_t>(key) - base) * kHeightFactorInverse;
        if (h < lowest && t && t->type != TileType::Empty) lowest = h;
    }
    if (lowest == kProbeHeights) return {};
    return {index, static_cast<int32_t>(lowest), 0};
}

Position SparseMatrixTileData::GetLeftMost() const { return LowestSolidOf(start[0]); }

Position SparseMatrixTileData::GetRightMost() const {
    // length[0] is one past the highest index. Only that single column is searched, so a column
    // without a solid tile on layer 0 gives a default Position.
    return LowestSolidOf(static_cast<int32_t>(static_cast<uint32_t>(length[0]) - 1u));
}

}  // namespace tilehop
