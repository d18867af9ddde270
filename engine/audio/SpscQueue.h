#pragma once
// Bounded lock-free queue for exactly one producer thread and one consumer thread. Push and
// Pop never allocate or block; the storage is allocated once at construction. Capacity is
// rounded up to a power of two.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace engine {

template <class T>
class SpscQueue {
  public:
    explicit SpscQueue(size_t capacity) {
        size_t c = 2;
        while (c < capacity) c <<= 1;
        mask_ = c - 1;
        slots_ = std::make_unique<T[]>(c);
    }

    // Producer side. False when the queue is full (nothing is written).
    bool Push(const T& value) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) > mask_) return false;
        slots_[tail & mask_] = value;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool Pop(T& out) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = slots_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    size_t Capacity() const { return mask_ + 1; }
    size_t SizeApprox() const { return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire); }

  private:
    static constexpr size_t kLine = 64;
    alignas(kLine) std::atomic<size_t> head_{0};
    alignas(kLine) std::atomic<size_t> tail_{0};
    alignas(kLine) size_t mask_ = 0;
    std::unique_ptr<T[]> slots_;
};

}  // namespace engine
