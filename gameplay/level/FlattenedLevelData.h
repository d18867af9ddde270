#pragma once
// A dense form of a level grid: one tile per cell of the box (0, 0, 0) .. (maxIndex - 1,
// maxHeight - 1, maxLayer - 1), the index varying fastest, then the height, then the layer.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/level/SparseMatrixTileData.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class FlattenedLevelData {
  public:
    int32_t maxIndex = 0;
    int32_t maxHeight = 0;
    int32_t maxLayer = 0;
    std::optional<std::vector<TileDataPtr>> tiles;  // none for a flattened missing grid

    // Boxes larger than this many cells are refused (logged, left empty).
    static constexpr int64_t kMaxCells = int64_t{1} << 24;

    static std::shared_ptr<FlattenedLevelData> Flatten(const SparseMatrixTileData* grid);
    static std::shared_ptr<SparseMatrixTileData> Inflate(const FlattenedLevelData& flattened);
};

}  // namespace tilehop
