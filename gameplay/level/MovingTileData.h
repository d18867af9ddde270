#pragma once
// A horizontally moving tile: the side it rests on at its own cell, and the side it is on now.
#include "gameplay/level/MovingTileState.h"

namespace tilehop {

struct MovingTileData {
    MovingTileState originalState = MovingTileState::Left;
    MovingTileState state = MovingTileState::Left;

    constexpr MovingTileData() = default;
    constexpr MovingTileData(MovingTileState originalState_, MovingTileState state_)
        : originalState(originalState_), state(state_) {}
    constexpr bool operator==(const MovingTileData&) const = default;
};

}  // namespace tilehop
