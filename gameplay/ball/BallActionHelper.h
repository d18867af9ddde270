#pragma once
// The move table: which cells each kind of move passes through, and how to pick the move for
// the cell the ball stands on.
#include <span>
#include <vector>

#include "core/model/Position.h"
#include "gameplay/ball/BallActionType.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

class BallActionHelper {
  public:
    // JumpUp before a stair (a filled cell one ahead and one up), else JumpForward before a
    // spike one ahead at the same height, else Step.
    static BallActionType GetActionForTile(const LevelData& data, const Position& position);
    // The cells the move passes through as offsets (index, height, 0) from the ball's cell, in
    // order; a new list.
    static std::vector<Position> GetOffsetForAction(BallActionType action);
    // The same offsets without allocating (a view of a fixed table).
    static std::span<const Position> OffsetsForAction(BallActionType action);
    // The plain index distance of the move: (2, 0, 0) for JumpForward, (1, 0, 0) otherwise.
    static Position GetTargetOffsetForAction(BallActionType action);
};

}  // namespace tilehop
