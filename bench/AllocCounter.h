#pragma once
// Counts heap allocations made by this process (the benchmark executable replaces the global
// operator new). Benchmarks report allocations per iteration with it. Read the count right after
// the timed loop, before setting any `state.counters` entry: adding a counter allocates (its map
// node, and its name when longer than the short-string buffer).
#include <benchmark/benchmark.h>

#include <cstdint>

namespace tilehop {

namespace benchutil {
uint64_t AllocationCount();
// Heap allocations per iteration of `state` since `before` (an AllocationCount() taken earlier).
double AllocationsPerIteration(const benchmark::State& state, uint64_t before);
}  // namespace benchutil

}  // namespace tilehop
