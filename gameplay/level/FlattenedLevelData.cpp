/*
 * Converts a level grid to a dense tile list and back. Flatten walks the box in the same order
 * that Inflate's index formula assumes, so the two must change together. Both log bad input and
 * return an empty object, so callers do not get null.
 */
#include "gameplay/level/FlattenedLevelData.h"

#include "core/util/Logger.h"

namespace tilehop {

namespace {

// Widening before multiplying keeps 2000 x 2000 x 2000 at 8,000,000,000, which 32 bits cannot
// hold. A size of zero or less makes the whole box empty.
int64_t CellCount(int32_t a, int32_t b, int32_t c) {
    if (a <= 0 || b <= 0 || c <= 0) return 0;
    return static_cast<int64_t>(a) * b * c;
}

}  // namespace

std::shared_ptr<FlattenedLevelData> FlattenedLevelData::Flatten(const SparseMatrixTileData* grid) {
    auto flat = std::make_shared<FlattenedLevelData>();
    if (!grid) return flat;
    int64_t cells = CellCount(grid->GetLength(0), grid->GetLength(1), grid->GetLength(2));
    // Refused before the sizes are stored, so the result keeps a box of 0 x 0 x 0 and no list.
    if (cells > kMaxCells) {
        Logger::LogError("Flatten: grid of " + std::to_string(cells) + " cells is too large");
        return flat;
    }
    flat->maxIndex = grid->GetLength(0);
    flat->maxHeight = grid->GetLength(1);
    flat->maxLayer = grid->GetLength(2);
    // Created before the empty check, so an empty grid gives an empty list and a null grid gives
    // none.
    auto& list = flat->tiles.emplace();
    list.reserve(static_cast<size_t>(cells));
    if (cells == 0) return flat;
    for (int32_t l = 0; l < flat->maxLayer; ++l) {
        for (int32_t h = 0; h < flat->maxHeight; ++h) {
            for (int32_t i = 0; i < flat->maxIndex; ++i) list.push_back(grid->Get(i, h, l));
        }
    }
    return flat;
}

std::shared_ptr<SparseMatrixTileData> FlattenedLevelData::Inflate(const FlattenedLevelData& flattened) {
    auto grid = std::make_shared<SparseMatrixTileData>();
    int64_t cells = CellCount(flattened.maxIndex, flattened.maxHeight, flattened.maxLayer);
    if (cells == 0) return grid;
    // A list longer than the box is accepted and its surplus ignored.
    if (!flattened.tiles || static_cast<int64_t>(flattened.tiles->size()) < cells) {
        Logger::LogError("Inflate: the tile list does not cover the box");
        return grid;
    }
    const auto& list = *flattened.tiles;
    for (int32_t l = 0; l < flattened.maxLayer; ++l) {
        for (int32_t h = 0; h < flattened.maxHeight; ++h) {
            for (int32_t i = 0; i < flattened.maxIndex; ++i) {
                // With maxIndex 4 and maxHeight 3, cell (1, 2, 1) is at 1 + 4 * (2 + 1 * 3) = 21.
                size_t at = static_cast<size_t>(i + static_cast<int64_t>(flattened.maxIndex) *
                                                        (h + static_cast<int64_t>(l) * flattened.maxHeight));
                if (list[at]) grid->Set(i, h, l, list[at]);
            }
        }
    }
    return grid;
}

}  // namespace tilehop
