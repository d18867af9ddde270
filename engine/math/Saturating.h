#pragma once
// Integer arithmetic that stops at the type's bounds instead of overflowing. Counters that
// are read from files (a wallet, a number of tries) may already sit at a bound; adding to
// them must neither wrap nor be undefined.
#include <concepts>
#include <limits>

namespace engine {

// a + b, held at the largest or smallest value of T.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    if constexpr (std::is_signed_v<T>) return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::max();
}

// a - b, held at the largest or smallest value of T.
template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    if constexpr (std::is_signed_v<T>) {
        return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return std::numeric_limits<T>::min();
}

}  // namespace engine
