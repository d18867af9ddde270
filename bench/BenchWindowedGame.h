#pragma once
// The game in a window for the window benchmarks, on a stored bench level: opened at a fixed
// step of 1/60 s without vsync, its run started by the oracle (the level needs no jumps) and
// warmed up for 120 frames (uploads, pools, first moves and pickups). The display comes first
// (UseBenchDisplay) and outlives it.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/WindowedGame.h"

namespace tilehop {

namespace benchutil {

class BenchWindowedGame {
  public:
    // Opens the game on the level with its saves in `saveDir`; false, with the benchmark
    // marked skipped, without an OpenGL window or when the run does not start.
    bool Open(benchmark::State& state, const std::string& levelName, const std::string& saveDir);
    WindowedGame& Game() { return *game_; }
    // One frame a benchmark iteration, with the counters ms, draw calls, interface draw calls,
    // draws batched into shared calls and allocations per frame.
    void MeasureFrames(benchmark::State& state);
    // Whether the run plays.
    static bool Playing();

  private:
    std::ostringstream out_, err_;  // the game writes to them until it closes
    std::unique_ptr<WindowedGame> game_;
};

}  // namespace benchutil

}  // namespace tilehop
