#pragma once
// The side a horizontally moving tile is on: Left towards the lower index, Right towards the higher.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class MovingTileState : int32_t { Left = 0, Right = 1 };

inline constexpr std::array<engine::EnumName<MovingTileState>, 2> kMovingTileStateNames{{
    {MovingTileState::Left, "Left"},
    {MovingTileState::Right, "Right"},
}};

ENGINE_ENUM_TABLE(MovingTileState, kMovingTileStateNames)

// The value's name; empty for a value without one.
inline std::string_view MovingTileStateName(MovingTileState value) { return ToName(value); }

}  // namespace tilehop
