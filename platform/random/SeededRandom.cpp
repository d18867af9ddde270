/*
 * Expands a signed seed into four state words and turns each step of that state into an integer or
 * a fraction. The constructor fills the state with two mixing calls; after that the state changes
 * only in NextUInt32, which all the public draws go through.
 */
#include "platform/random/SeededRandom.h"

namespace platform {
namespace {

// Advances z in place, so the second call in the constructor yields a different word.
uint64_t SplitMix64(uint64_t& z) {
    z += 0x9E3779B97F4A7C15ULL;
    uint64_t w = z;
    w = (w ^ (w >> 30)) * 0xBF58476D1CE4E5B9ULL;
    w = (w ^ (w >> 27)) * 0x94D049BB133111EBULL;
    return w ^ (w >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

SeededRandom::SeededRandom(int32_t seed) : seed_(seed) {
    uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(seed));
    const uint64_t a = SplitMix64(z);
    const uint64_t b = SplitMix64(z);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t SeededRandom::NextUInt32() {
    const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t SeededRandom::Next() {
    const uint64_t u = NextUInt32();
    return static_cast<int32_t>((u * 2147483647ULL) >> 32);
}

int32_t SeededRandom::Next(int32_t maxValue) {
    const uint64_t u = NextUInt32();
    // Tested after the draw: returning earlier would shift every later number. For u = 0x80000000
    // and maxValue 10 the result is 5.
    if (maxValue <= 0) return 0;
    return static_cast<int32_t>((u * static_cast<uint64_t>(maxValue)) >> 32);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
    const uint64_t u = NextUInt32();
    if (maxValue <= minValue) return minValue;
    // Widened first, since INT32_MIN to INT32_MAX spans 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - static_cast<int64_t>(minValue));
    return static_cast<int32_t>(static_cast<int64_t>(minValue) + static_cast<int64_t>((u * span) >> 32));
}

double SeededRandom::NextDouble() {
    const uint32_t u = NextUInt32();
    return static_cast<double>(u) * (1.0 / 4294967296.0);
}

}  // namespace platform
