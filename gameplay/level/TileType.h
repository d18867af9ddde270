#pragma once
// The kinds of tile a level cell can hold.
#include <array>
#include <cstdint>
#include <string_view>

enum class TileType : int32_t {
    Empty = 0,
    Basic = 1,
    Start = 2,
    End = 3,
    Spike = 4,
    CeilingSpike = 5,
    HorizontalMoving = 6,
    VerticalGrowing = 7,
    Checkpoint = 8,
};

inline constexpr std::array<std::string_view, 9> kTileTypeNames = {
    "Empty", "Basic", "Start", "End", "Spike", "CeilingSpike", "HorizontalMoving", "VerticalGrowing", "Checkpoint"};

// The value's name; empty for a value without one.
inline std::string_view TileTypeName(TileType value) {
    auto i = static_cast<int32_t>(value);
    return i >= 0 && i < static_cast<int32_t>(kTileTypeNames.size()) ? kTileTypeNames[i] : std::string_view{};
}
