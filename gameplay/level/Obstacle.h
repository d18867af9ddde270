#pragma once
// Tests on the cells ahead of and above a position, used when the ball's next move is chosen.
#include "core/model/Position.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

class Obstacle {
  public:
    // The cell one ahead and one up is occupied.
    static bool IsStair(const LevelData& data, const Position& p);
    // The cell one ahead is a Spike.
    static bool IsSpike(const LevelData& data, const Position& p);
    // The cell two above is occupied.
    static bool IsCeilingSpike(const LevelData& data, const Position& p);
};

}  // namespace tilehop
