#pragma once
// The seeded pseudo-random generator of everything that must come out the same on every device
// (the daily track's segment choice, its coin removal, the noise permutation). It is one fixed
// algorithm of our own, defined here bit for bit; changing any step changes every day's track,
// so the first outputs of a few seeds are frozen by tests.
//
// State: four 32-bit words s0..s3 (xoshiro128**).
// Seeding from a signed 32-bit seed:
//   z = (uint64)(int64)seed (sign-extended), then twice
//     z += 0x9E3779B97F4A7C15; w = z;
//     w = (w ^ (w >> 30)) * 0xBF58476D1CE4E5B9; w = (w ^ (w >> 27)) * 0x94D049BB133111EB;
//     w ^= w >> 31;                                                        (SplitMix64)
//   the first w gives s0 = low 32 bits, s1 = high 32 bits; the second s2 = low, s3 = high.
//   An all-zero state (never reached by SplitMix64, kept as a guard) becomes s0 = 1.
// Step (one 32-bit output u):
//   u = rotl(s1 * 5, 7) * 9;  t = s1 << 9;
//   s2 ^= s0; s3 ^= s1; s1 ^= s2; s0 ^= s3; s2 ^= t; s3 = rotl(s3, 11)       (all mod 2^32)
// Every draw below takes exactly one step, whatever its arguments, so the number of draws
// alone fixes the position in the sequence. Range reductions (multiply-high, no rejection):
//   Next()          = (u * 2147483647) >> 32                 in [0, 2^31 - 1)
//   Next(max)       = (u * max) >> 32                        in [0, max); 0 when max <= 0
//   Next(min, max)  = min + ((u * (max - min)) >> 32)        in [min, max), 64-bit maths so
//                     spans above 2^31 work; min when max <= min
//   NextDouble()    = u / 2^32                               in [0, 1), exact in a double
// (products taken in unsigned 64 bits).
//
// The draws are virtual so that a test can record the order in which a caller draws.
#include <cstdint>

namespace platform {

class SeededRandom {
  public:
    explicit SeededRandom(int32_t seed);
    virtual ~SeededRandom() = default;

    virtual int32_t Next();
    virtual int32_t Next(int32_t maxValue);
    virtual int32_t Next(int32_t minValue, int32_t maxValue);
    virtual double NextDouble();

    int32_t Seed() const { return seed_; }

  protected:
    // One step of the generator.
    uint32_t NextUInt32();

  private:
    int32_t seed_;
    uint32_t s_[4];
};

}  // namespace platform
