#pragma once
// Counts heap allocations made by this process (the benchmark executable replaces the global
// operator new). Benchmarks report allocations per iteration with it.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace tilehop {

namespace benchutil {
uint64_t AllocationCount();
// Heap allocations per iteration of `state` since `before` (an AllocationCount() taken earlier).
double AllocationsPerIteration(const benchmark::State& state, uint64_t before);
}  // namespace benchutil

}  // namespace tilehop
