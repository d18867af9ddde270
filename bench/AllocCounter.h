#pragma once
// Counts heap allocations made by this process (the benchmark executable replaces the global
// operator new). Benchmarks report allocations per iteration with it.
#include <cstdint>

namespace benchutil {
uint64_t AllocationCount();
}  // namespace benchutil
