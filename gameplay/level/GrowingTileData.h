#pragma once
// A vertically growing tile: how many cells it reaches above its cell (positive) or sinks below (negative).
#include <cstdint>

namespace tilehop {

struct GrowingTileData {
    int32_t growHeight = 0;
    constexpr bool operator==(const GrowingTileData&) const = default;
};

}  // namespace tilehop
