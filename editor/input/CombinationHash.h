#pragma once
// The order-sensitive hash of a key or input combination, as 32-bit arithmetic that wraps:
// the sum over the list of value x factor(i), added for even positions and subtracted for odd
// ones, where factor(i) is 600 to the power i in single precision truncated to a 32-bit
// integer (1, 600, 600^2, 600^3) and saturating at 2147483647 from i = 4 on. The empty list
// hashes to 0. Only for hashing: lookups compare the combinations themselves.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tilehop {

// 600^i as a float, then converted to int32 saturating (600^i is exact in float up to i = 3).
constexpr int32_t CombinationFactor(size_t i) {
    float f = 1.0f;
    for (size_t k = 0; k < i; ++k) {
        f *= 600.0f;
        if (f >= 2147483648.0f) return INT32_MAX;
    }
    return static_cast<int32_t>(f);
}

template <typename T>
constexpr int32_t CombinationHash(std::span<const T> values) {
    uint32_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const uint32_t term =
            static_cast<uint32_t>(static_cast<int32_t>(values[i])) * static_cast<uint32_t>(CombinationFactor(i));
        sum = (i % 2 == 0) ? sum + term : sum - term;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace tilehop
