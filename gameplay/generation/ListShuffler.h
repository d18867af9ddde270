#pragma once
// In-place shuffles. With n = the list's length: while n > 1, k = a draw in [0, n), n = n - 1,
// swap items k and n. A list of length L takes L - 1 draws: Next(L), Next(L - 1), ..., Next(2)
// of the seeded generator, or the engine's integer range [0, n) in the form without one.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

class ListShuffler {
  public:
    template <class T>
    static void Shuffle(std::vector<T>& list, platform::SeededRandom& random) {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = random.Next(n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = engine::Random::Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    ListShuffler() = delete;
};

}  // namespace tilehop
