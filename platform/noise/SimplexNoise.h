#pragma once
// Seeded one-dimensional simplex noise. The program has one shared generator (Shared()) used by
// every caller; its seed defaults to 0.
//
// Permutation: the values 0..255 in order, shuffled from the last position down with the seeded
// generator made from the seed: for i = 255 .. 1, j = SeededRandom::Next(i + 1), swap(p[i], p[j])
// (255 draws). Setting the seed rebuilds it.
//
// Generate(x), all in single precision:
//   i0 = floor(x), x0 = x - i0, x1 = x0 - 1
//   for each corner c in {0: (i0, x0), 1: (i0 + 1, x1)}:
//     t = 1 - xc * xc;  n_c = t^4 * grad(p[(i0 + c) mod 256], xc)  (0 when t < 0)
//     grad(h, d) = (1 + (h & 7)) * d, negated when h & 8
//   result = clamp(0.395 * (n0 + n1), -1, 1)
// So equal seeds and equal x give equal values, integers give 0, and a non-finite x gives 0.
#include <array>
#include <cstdint>

namespace platform {

class SimplexNoise {
  public:
    explicit SimplexNoise(int32_t seed = 0);

    // The generator shared by the whole program.
    static SimplexNoise& Shared();

    void SetSeed(int32_t seed);
    int32_t Seed() const { return seed_; }

    // Noise at x, within -1 .. 1.
    float Generate(float x) const;

    // The permutation in use (for tests and tools).
    const std::array<uint8_t, 256>& Permutation() const { return perm_; }

  private:
    int32_t seed_ = 0;
    std::array<uint8_t, 256> perm_{};
};

}  // namespace platform
