/*
 * Implements a grid cell's checked subscripts, arithmetic, text and hash so that extreme
 * coordinates still give defined results. Sums wrap, distances saturate, and a wrong subscript
 * ends the process.
 */
#include "core/model/Position.h"

#include <cstdio>
#include <cstdlib>

namespace tilehop {

namespace {

[[noreturn]] void SubscriptOutOfRange(int i) {
    std::fprintf(stderr, "Position subscript %d out of range (0 index, 1 height, 2 layer)\n", i);
    std::abort();
}

int32_t WrapAdd(int32_t a, int32_t b) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t& Position::operator[](int i) {
    switch (i) {
        case 0: return index;
        case 1: return height;
        case 2: return layer;
        default: SubscriptOutOfRange(i);
    }
}

int32_t Position::operator[](int i) const {
    switch (i) {
        case 0: return index;
        case 1: return height;
        case 2: return layer;
        default: SubscriptOutOfRange(i);
    }
}

Position Position::operator+(const Position& o) const {
    return {WrapAdd(index, o.index), WrapAdd(height, o.height), WrapAdd(layer, o.layer)};
}

int32_t Position::Distance(const Position& a, const Position& b) {
    // Widened to 64 bits because the difference of two int32 values may not fit in an int32.
    int64_t d = static_cast<int64_t>(a.index) - static_cast<int64_t>(b.index);
    if (d < 0) d = -d;
    return d > INT32_MAX ? INT32_MAX : static_cast<int32_t>(d);
}

std::string Position::ToString() const {
    return "(" + std::to_string(index) + ", " + std::to_string(height) + ", " + std::to_string(layer) + ")";
}

size_t Position::Hash() const {
    // Multiplying between the fields makes their order count, so swapping index and height changes
    // the mix; the last shift folds high bits into low ones.
    uint64_t h = static_cast<uint32_t>(index);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(height);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(layer);
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

}  // namespace tilehop
