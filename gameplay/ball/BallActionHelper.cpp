/*
 * Picks the ball's move from the tile ahead and lists the cells each move passes as offsets from
 * fixed tables. GetOffsetForAction copies the span that OffsetsForAction returns. The tables leave
 * out the landing cell, which BallController::GetPathForActon appends because its height depends
 * on the level.
 */
#include "gameplay/ball/BallActionHelper.h"

#include <array>

#include "gameplay/level/Obstacle.h"

namespace tilehop {

namespace {

constexpr std::array<Position, 2> kStep = {Position(0, 1, 0), Position(1, 1, 0)};
// From index 4, height 0 the ball passes (4, 1), (5, 1), (5, 2) and (6, 1).
constexpr std::array<Position, 4> kJumpForward = {Position(0, 1, 0), Position(1, 1, 0), Position(1, 2, 0),
                                                  Position(2, 1, 0)};
constexpr std::array<Position, 2> kJumpUp = {Position(0, 1, 0), Position(1, 2, 0)};
constexpr std::array<Position, 1> kSpringNow = {Position(0, 1, 0)};

}  // namespace

BallActionType BallActionHelper::GetActionForTile(const LevelData& data, const Position& position) {
    if (Obstacle::IsStair(data, position)) return BallActionType::JumpUp;
    if (Obstacle::IsSpike(data, position)) return BallActionType::JumpForward;
    return BallActionType::Step;
}

std::span<const Position> BallActionHelper::OffsetsForAction(BallActionType action) {
    switch (action) {
        case BallActionType::Step:
        case BallActionType::SpringNext: return kStep;
        case BallActionType::JumpForward: return kJumpForward;
        case BallActionType::JumpUp: return kJumpUp;
        case BallActionType::SpringNow: return kSpringNow;
        case BallActionType::Appear: break;
    }
    // Appear passes no cells: the empty span gives GetPathForActon an empty path, and
    // BallController::Action then makes no move.
    return {};
}

std::vector<Position> BallActionHelper::GetOffsetForAction(BallActionType action) {
    std::span<const Position> offsets = OffsetsForAction(action);
    return std::vector<Position>(offsets.begin(), offsets.end());
}

Position BallActionHelper::GetTargetOffsetForAction(BallActionType action) {
    return action == BallActionType::JumpForward ? Position(2, 0, 0) : Position(1, 0, 0);
}

}  // namespace tilehop
