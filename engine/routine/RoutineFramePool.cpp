/*
 * Hands out blocks from per-size free lists threaded through the freed blocks themselves, and
 * falls back on operator new. Allocate and Release both map the size to a class and then ask
 * whether the calling thread owns the lists; when either test fails, the global heap serves the
 * call. Lists and counts change only on the owner thread, so they need no lock.
 */
#include "engine/routine/RoutineFramePool.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ROUTINE_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ROUTINE_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ROUTINE_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ROUTINE_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kClasses = RoutineFramePool::kMaxPooledSize / RoutineFramePool::kGranularity;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible on purpose: frames destroyed during static destruction (a world
// kept in a static) still find the lists intact.
struct PoolState {
    FreeBlock* heads[kClasses];
    std::size_t counts[kClasses];
    std::atomic<const void*> owner;
    std::atomic<uint64_t> heapAllocations;
};

constinit PoolState g_pool{};
// Only its address is used: it differs between live threads and so identifies the caller.
thread_local char t_threadMarker;

// The class of a frame size (0 for 1..64 bytes), or kClasses when it is not pooled.
std::size_t ClassOf(std::size_t size) {
    if (size == 0 || size > RoutineFramePool::kMaxPooledSize) return kClasses;
    // 64 gives 63 / 64 = 0, 65 gives 1, and 1024 gives 1023 / 64 = 15, the last class.
    return (size - 1) / RoutineFramePool::kGranularity;
}

std::size_t ClassSize(std::size_t cls) { return (cls + 1) * RoutineFramePool::kGranularity; }

bool OnOwnerThread() {
    const void* me = &t_threadMarker;
    const void* owner = g_pool.owner.load(std::memory_order_relaxed);
    if (owner == me) return true;
    if (owner != nullptr) return false;
    // The first caller claims the lists for good. If another thread wins the race, the failed
    // exchange loads the winner into owner and the comparison yields false.
    return g_pool.owner.compare_exchange_strong(owner, me, std::memory_order_relaxed) || owner == me;
}

void* HeapAllocate(std::size_t size) {
    g_pool.heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return ::operator new(size);
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == kClasses) return HeapAllocate(size);
    if (OnOwnerThread()) {
        if (FreeBlock* block = g_pool.heads[cls]) {
            g_pool.heads[cls] = block->next;
            ROUTINE_POOL_UNPOISON(block, ClassSize(cls));
            --g_pool.counts[cls];
            return block;
        }
    }
    // Takes the full class size, so the block can later serve any frame of its class: a 70-byte
    // request gets 128 bytes.
    return HeapAllocate(ClassSize(cls));
}

// The block carries no header, so size must fall in the same class as the size given to Allocate.
void RoutineFramePool::Release(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    const std::size_t cls = ClassOf(size);
    if (cls == kClasses) {
        ::operator delete(p);
        return;
    }
    if (!OnOwnerThread() || g_pool.counts[cls] >= kMaxCachedPerClass) {
        ::operator delete(p);
        return;
    }
    auto* block = static_cast<FreeBlock*>(p);
    block->next = g_pool.heads[cls];
    g_pool.heads[cls] = block;
    ++g_pool.counts[cls];
    // The link stays readable: the leak checker follows only pointers in unpoisoned memory.
    ROUTINE_POOL_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), ClassSize(cls) - sizeof(FreeBlock));
}

uint64_t RoutineFramePool::HeapAllocations() { return g_pool.heapAllocations.load(std::memory_order_relaxed); }

std::size_t RoutineFramePool::CachedBlocks() {
    std::size_t n = 0;
    for (std::size_t c : g_pool.counts) n += c;
    return n;
}

}  // namespace engine
