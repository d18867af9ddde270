#pragma once
// Recycles the memory of routine frames, so that starting a routine in steady play does not
// reach the global heap. Frames are grouped by size in 64-byte classes up to 1 KiB; a freed
// frame goes onto its class's free list (at most kMaxCachedPerClass blocks each) and the next
// frame of that class reuses it. Larger frames go straight to the heap.
//
// Routines are a main-thread facility: the first thread that makes a frame owns the lists.
// Frames made or freed on any other thread bypass them (every block is a plain heap block of
// its class size, so either way is safe).
#include <cstddef>
#include <cstdint>

namespace engine {

class RoutineFramePool {
  public:
    static constexpr std::size_t kGranularity = 64;
    static constexpr std::size_t kMaxPooledSize = 1024;
    static constexpr std::size_t kMaxCachedPerClass = 1024;

    static void* Allocate(std::size_t size);
    static void Release(void* p, std::size_t size) noexcept;

    // Diagnostics: blocks ever taken from the heap, and blocks waiting for reuse.
    static uint64_t HeapAllocations();
    static std::size_t CachedBlocks();
};

}  // namespace engine
