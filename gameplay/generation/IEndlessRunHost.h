#pragma once
// What the segment generator reads of the run it grows a track for: the ball's current cell.
// The game controller implements it and hands itself to EndlessController::SetRunHost when it
// makes the generator; tests and benchmarks hand in a small stand-in that moves the cell.
#include <optional>

#include "core/model/Position.h"

namespace tilehop {

class IEndlessRunHost {
  public:
    virtual ~IEndlessRunHost() = default;

    // The ball's current cell; none while there is no ball.
    virtual std::optional<Position> EndlessBallCell() const = 0;
};

}  // namespace tilehop
