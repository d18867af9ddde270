#pragma once
// What can lie on a tile; level files and templates name the kinds.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class PickupType : int32_t { Empty = 0, Coin = 1, Point = 2 };

inline constexpr std::array<engine::EnumName<PickupType>, 3> kPickupTypeNames{{
    {PickupType::Empty, "Empty"},
    {PickupType::Coin, "Coin"},
    {PickupType::Point, "Point"},
}};

ENGINE_ENUM_TABLE(PickupType, kPickupTypeNames)

// The value's name; empty for a value without one.
inline std::string_view PickupTypeName(PickupType value) { return ToName(value); }

}  // namespace tilehop
