#pragma once
// The display of the window benchmarks: a private Xvfb display (1280x720 unless a benchmark asks
// for another size) when Xvfb is installed, else the session's own display with Mesa's software renderer. Without
// either the benchmark is marked skipped and false is returned.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/sdl/VirtualDisplay.h"

namespace tilehop {

namespace benchutil {

bool UseBenchDisplay(benchmark::State& state, std::unique_ptr<engine::VirtualDisplay>& display, int width = 1280,
                     int height = 720);

}  // namespace benchutil

}  // namespace tilehop
