#pragma once
// What can lie on a tile.
#include <array>
#include <cstdint>
#include <string_view>

enum class PickupType : int32_t { Empty = 0, Coin = 1, Point = 2 };

inline constexpr std::array<std::string_view, 3> kPickupTypeNames = {"Empty", "Coin", "Point"};

// The value's name; empty for a value without one.
inline std::string_view PickupTypeName(PickupType value) {
    auto i = static_cast<int32_t>(value);
    return i >= 0 && i < static_cast<int32_t>(kPickupTypeNames.size()) ? kPickupTypeNames[i] : std::string_view{};
}
