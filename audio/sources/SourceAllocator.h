#pragma once
// The allocator the front end makes its sound sources with (std::allocate_shared): a block
// given back (the source and its control block gone, weak pointers included) is kept on a free
// list of its size and handed out again, so that a steady stream of sound starts reuses the
// same few blocks instead of going to the heap. Main thread only, as the front end is.
#include <cstddef>
#include <new>

namespace tilehop {

template <class T>
class SourceAllocator {
  public:
    using value_type = T;

    SourceAllocator() = default;
    template <class U>
    SourceAllocator(const SourceAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n == 1) {
            if (FreeBlock* block = Head()) {
                Head() = block->next;
                return reinterpret_cast<T*>(block);
            }
            return static_cast<T*>(::operator new(sizeof(Block)));
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        auto* block = reinterpret_cast<FreeBlock*>(p);
        block->next = Head();
        Head() = block;
    }

    template <class U>
    bool operator==(const SourceAllocator<U>&) const noexcept {
        return true;
    }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    union Block {
        FreeBlock free;
        alignas(T) unsigned char storage[sizeof(T)];
    };
    static FreeBlock*& Head() {
        static FreeBlock* head = nullptr;
        return head;
    }
};

}  // namespace tilehop
