#pragma once
// The side a horizontally moving tile is on: Left towards the lower index, Right towards the higher.
#include <array>
#include <cstdint>
#include <string_view>

enum class MovingTileState : int32_t { Left = 0, Right = 1 };

inline constexpr std::array<std::string_view, 2> kMovingTileStateNames = {"Left", "Right"};

// The value's name; empty for a value without one.
inline std::string_view MovingTileStateName(MovingTileState value) {
    auto i = static_cast<int32_t>(value);
    return i >= 0 && i < static_cast<int32_t>(kMovingTileStateNames.size()) ? kMovingTileStateNames[i]
                                                                            : std::string_view{};
}
